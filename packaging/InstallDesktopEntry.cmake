# Run by `cmake --install` and by CPack, when the prefix is known: writes the
# desktop entry with the launcher's absolute path in Exec=, so that the menu
# starts the game whatever PATH the desktop session has (/usr/games and
# ~/.local/bin are often not on it), and installs it.
#
#   template     the desktop entry with @KALVENTO_APP_ID@ and @KALVENTO_EXEC@
#   output       where to write it in the build tree before installing it
#   appId        the application id, which also names the file
#   programs     the launcher's folder under the prefix (bin, games)

set(launcher "${CMAKE_INSTALL_PREFIX}/${programs}/kalvento")
if(launcher MATCHES "[\n\r\t]")
    message(FATAL_ERROR "A desktop entry cannot start ${launcher}: its path holds a control character")
endif()

# The Exec= rules of freedesktop.org's Desktop Entry format: an argument with a
# character outside a plain set goes in double quotes, with '"', '`', '$' and
# '\' escaped by a backslash; then every backslash is doubled once more, as
# in any string value; '%' is written "%%", since "%f" and the like are
# field codes.
set(exec "${launcher}")
if(exec MATCHES "[^A-Za-z0-9/._+,=@:-]")
    string(REPLACE "\\" "\\\\" exec "${exec}")
    string(REPLACE "\"" "\\\"" exec "${exec}")
    string(REPLACE "`" "\\`" exec "${exec}")
    string(REPLACE "$" "\\$" exec "${exec}")
    string(REPLACE "\\" "\\\\" exec "${exec}")
    set(exec "\"${exec}\"")
endif()
string(REPLACE "%" "%%" exec "${exec}")

set(KALVENTO_APP_ID "${appId}")
set(KALVENTO_EXEC "${exec}")
configure_file("${template}" "${output}" @ONLY)
file(INSTALL DESTINATION "${CMAKE_INSTALL_PREFIX}/share/applications" TYPE FILE FILES "${output}")
