# How every test is registered: through tests/run-private.sh (a private
# folder, settings and caches of its own, pinned fonts, and an Xvfb of its
# own where it needs a display), with labels that say what it needs:
#
#   unit     no display and no window: the developer's first run (ctest -L unit)
#   gl       renders with a real OpenGL context (off screen or in a window)
#   window   needs a display server: a real window on a private Xvfb or sway
#   e2e      runs the real game program as a process
#   hardening  bad files, faults, hostile streams and names
#   wayland  native Wayland in a headless sway
#   install  installs the build into a temporary prefix, or makes the package
#   soak     long play
#   fuzz     the fuzz targets' seed corpora
#   tool     a smoke run of a program only developers run
#
# No label is part of another's name, so ctest -L <label> selects exactly it.

find_file(KALVENTO_TEST_FONT DejaVuSans.ttf
    PATHS /usr/share/fonts PATH_SUFFIXES truetype/dejavu dejavu truetype NO_DEFAULT_PATH)
if(NOT KALVENTO_TEST_FONT)
    message(FATAL_ERROR "DejaVu Sans not found: the tests pin it (fonts-dejavu-core)")
endif()
set(KALVENTO_TEST_RUNNER ${CMAKE_SOURCE_DIR}/tests/run-private.sh --font ${KALVENTO_TEST_FONT})

set(kalventoLabels unit gl window e2e hardening wayland install soak fuzz tool)
set(kalventoTimeouts 60 120 120 180 240 600 120 300 120 120)

# The default time-out of a list of labels: the longest of theirs.
function(kalvento_timeout_of out)
    set(longest 60)
    foreach(label ${ARGN})
        list(FIND kalventoLabels ${label} index)
        if(index LESS 0)
            message(FATAL_ERROR "unknown test label '${label}' (tests/KalventoTests.cmake lists them)")
        endif()
        list(GET kalventoTimeouts ${index} seconds)
        if(seconds GREATER longest)
            set(longest ${seconds})
        endif()
    endforeach()
    set(${out} ${longest} PARENT_SCOPE)
endfunction()

# kalvento_test(<name> LABELS <label>... [XVFB] [TIMEOUT <s>]
#               [ENVIRONMENT <var=value>...] [PROPERTIES <property> <value>...]
#               COMMAND <command> [arguments...])
# One test, run through the private runner; XVFB gives it a display.
function(kalvento_test name)
    cmake_parse_arguments(PARSE_ARGV 1 T "XVFB" "TIMEOUT" "LABELS;COMMAND;ENVIRONMENT;PROPERTIES")
    if(NOT T_LABELS OR NOT T_COMMAND)
        message(FATAL_ERROR "kalvento_test(${name}): LABELS and COMMAND are required")
    endif()
    set(runner ${KALVENTO_TEST_RUNNER})
    if(T_XVFB)
        list(APPEND runner --xvfb)
    endif()
    kalvento_timeout_of(timeout ${T_LABELS})
    if(T_TIMEOUT)
        set(timeout ${T_TIMEOUT})
    endif()
    add_test(NAME ${name} COMMAND ${runner} -- ${T_COMMAND})
    set_tests_properties(${name} PROPERTIES LABELS "${T_LABELS}" TIMEOUT ${timeout} ${T_PROPERTIES})
    if(T_ENVIRONMENT)
        # One quoted list arrives as one element with its ';' escaped.
        string(REPLACE "\\;" ";" environment "${T_ENVIRONMENT}")
        set_tests_properties(${name} PROPERTIES ENVIRONMENT "${environment}")
    endif()
endfunction()

# kalvento_gtest(<target> LABELS <label>... [DISCOVERY_TIMEOUT <s>] [TIMEOUT <s>]
#                [PROPERTIES <property> <value>...])
# Every test of a GoogleTest program, each run through the private runner
# (the program's CROSSCOMPILING_EMULATOR, which gtest_discover_tests puts in
# front of it). No display: a program that needs one is a kalvento_test.
# PROPERTIES reach gtest_discover_tests as a plain list, so an ENVIRONMENT
# there holds one variable.
function(kalvento_gtest target)
    cmake_parse_arguments(PARSE_ARGV 1 T "" "TIMEOUT;DISCOVERY_TIMEOUT" "LABELS;PROPERTIES")
    if(NOT T_LABELS)
        message(FATAL_ERROR "kalvento_gtest(${target}): LABELS are required")
    endif()
    kalvento_timeout_of(timeout ${T_LABELS})
    if(T_TIMEOUT)
        set(timeout ${T_TIMEOUT})
    endif()
    if(NOT T_DISCOVERY_TIMEOUT)
        set(T_DISCOVERY_TIMEOUT 60)
    endif()
    set_target_properties(${target} PROPERTIES CROSSCOMPILING_EMULATOR "${KALVENTO_TEST_RUNNER}")
    gtest_discover_tests(${target} DISCOVERY_TIMEOUT ${T_DISCOVERY_TIMEOUT} TEST_LIST ${target}_TESTS
        PROPERTIES TIMEOUT ${timeout} ${T_PROPERTIES})
    # A list of labels would come apart on its way through the discovery
    # script, so a file of our own, read by CTest after the discovered tests,
    # labels them from the list of their names.
    set(labelFile ${CMAKE_CURRENT_BINARY_DIR}/${target}_labels.cmake)
    file(WRITE ${labelFile}
        "if(${target}_TESTS)\n"
        "  set_tests_properties(\${${target}_TESTS} PROPERTIES LABELS \"${T_LABELS}\")\n"
        "endif()\n")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${labelFile})
endfunction()
