# Runs PROGRAM with OPTION (-h or --help) as nothing but a terminal offers it:
# no display, and Qt and SDL told to use X11, so a program that opened a
# window before answering would fail. It must print its usage and exit 0, and
# every option the usage names must be in both manual pages (PAGES).
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY
          QT_QPA_PLATFORM=xcb SDL_VIDEODRIVER=x11 ${PROGRAM} ${OPTION}
  RESULT_VARIABLE status OUTPUT_VARIABLE usage ERROR_VARIABLE errors TIMEOUT 20)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} ${OPTION} ended with ${status}:\n${usage}${errors}")
endif()
if(NOT usage MATCHES "^使い方：[^\n]+\n")
  message(FATAL_ERROR "${PROGRAM} ${OPTION} printed no usage:\n${usage}")
endif()

# An option starts a word or follows [ | or ( ; brackets would also upset
# CMake's lists, so they become spaces first.
string(REGEX REPLACE "[][|()\n]" " " words " ${usage}")
string(REGEX MATCHALL " --?[a-z][a-z-]*" options "${words}")
list(TRANSFORM options STRIP)
list(REMOVE_DUPLICATES options)
foreach(page ${PAGES})
  # The pages write a hyphen as \- ; compare with the plain text.
  file(READ ${page} text)
  string(REPLACE "\\-" "-" text "${text}")
  foreach(option ${options})
    if(NOT text MATCHES "(^|[^a-z-])${option}([^a-z-]|$)")
      message(FATAL_ERROR "${page} does not name ${option}, which ${OPTION} lists")
    endif()
  endforeach()
endforeach()
message(STATUS "${OPTION}: ${options}")
