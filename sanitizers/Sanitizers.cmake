# Everything the build knows of the sanitizers: the instrumentation of each
# kind of run, the suppression files, the defaults compiled into a test
# program, and what the end-to-end tests preload into the game. The runtime
# options the scripts export live beside it, in options.sh.
#
# KALVENTO_SANITIZE: "address" (ASan + UBSan) or "thread" (TSan) for the whole
# tree; KALVENTO_FUZZ=ON with "address" is the fuzz build (tools/fuzz.sh).
# Directory-wide rather than through kalvento_options, so that every object
# and every program is instrumented, the tests' C helpers and preloaded
# module included.
set(KALVENTO_SANITIZE "" CACHE STRING "Sanitizer build: address or thread")
option(KALVENTO_FUZZ "Build the libFuzzer targets (clang only)" OFF)

set(KALVENTO_SANITIZER_DIR ${CMAKE_CURRENT_LIST_DIR})
set(KALVENTO_LSAN_SUPPRESSIONS ${KALVENTO_SANITIZER_DIR}/lsan.supp)
set(KALVENTO_TSAN_SUPPRESSIONS ${KALVENTO_SANITIZER_DIR}/tsan.supp)

# What a libFuzzer program itself is built and linked with.
set(KALVENTO_FUZZER_FLAGS -fsanitize=fuzzer,address,undefined)

if(KALVENTO_SANITIZE STREQUAL "address")
    add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=address,undefined)
    if(KALVENTO_FUZZ)
        # The game's libraries report their coverage to libFuzzer.
        add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-fsanitize=fuzzer-no-link>)
        add_link_options($<$<LINK_LANGUAGE:CXX>:-fsanitize=fuzzer-no-link>)
    else()
        # float-divide-by-zero is not part of -fsanitize=undefined; a view of
        # no height must not divide by it.
        add_compile_options(-fsanitize=float-divide-by-zero -fno-sanitize-recover=float-divide-by-zero)
        add_link_options(-fsanitize=float-divide-by-zero)
    endif()
elseif(KALVENTO_SANITIZE STREQUAL "thread")
    # With the assertions on (-UNDEBUG after the build type's -DNDEBUG): the
    # debug checks of who holds which lock run where the threads are watched.
    add_compile_options(-fsanitize=thread -fno-omit-frame-pointer -UNDEBUG)
    add_link_options(-fsanitize=thread)
endif()

# The suppressions as defaults compiled into a test program, so that they
# hold however it is run, from the same files. called_from_lib entries are
# left to the files: ThreadSanitizer ends a program that unloads a library
# such an entry names, which only the scripts' runs prevent (keep-loaded.c).
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
    ${KALVENTO_LSAN_SUPPRESSIONS} ${KALVENTO_TSAN_SUPPRESSIONS} ${KALVENTO_SANITIZER_DIR}/DefaultSuppressions.cpp.in)
function(kalvento_suppression_string out file)
    file(STRINGS ${file} entries REGEX "^[a-z_]+:")
    list(FILTER entries EXCLUDE REGEX "^called_from_lib:")
    list(JOIN entries "\\n" joined)
    set(${out} "${joined}\\n" PARENT_SCOPE)
endfunction()
kalvento_suppression_string(KALVENTO_TSAN_DEFAULTS ${KALVENTO_TSAN_SUPPRESSIONS})
kalvento_suppression_string(KALVENTO_LSAN_DEFAULTS ${KALVENTO_LSAN_SUPPRESSIONS})
configure_file(${KALVENTO_SANITIZER_DIR}/DefaultSuppressions.cpp.in
    ${CMAKE_BINARY_DIR}/sanitizers/DefaultSuppressions.cpp @ONLY)
add_library(kalvento_sanitizer_defaults OBJECT ${CMAKE_BINARY_DIR}/sanitizers/DefaultSuppressions.cpp)

# The suppressions added to whatever options a test's caller set
# (tools/sanitize.sh asks for halting and a log folder), never replacing them.
set(KALVENTO_SANITIZER_SUPPRESSIONS
    "TSAN_OPTIONS=string_append::suppressions=${KALVENTO_TSAN_SUPPRESSIONS}"
    "LSAN_OPTIONS=string_append::suppressions=${KALVENTO_LSAN_SUPPRESSIONS}")

# The leak check runs after Mesa has unloaded its driver, whose own leaks
# would then show as an unknown module that no suppression can name; the
# end-to-end tests keep it loaded by preloading it into the game (after the
# sanitizer runtime, which must come first).
set(KALVENTO_SANITIZER_PRELOAD "")
if(KALVENTO_SANITIZE STREQUAL "address")
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libasan.so
        OUTPUT_VARIABLE asanRuntime OUTPUT_STRIP_TRAILING_WHITESPACE)
    find_file(KALVENTO_SWRAST_DRIVER swrast_dri.so
        PATHS /usr/lib/${CMAKE_LIBRARY_ARCHITECTURE}/dri /usr/lib/dri NO_DEFAULT_PATH)
    if(KALVENTO_SWRAST_DRIVER)
        set(KALVENTO_SANITIZER_PRELOAD "${asanRuntime}:${KALVENTO_SWRAST_DRIVER}")
    endif()
endif()
