# Game logic and the shared code stay free of SDL and Qt; only platform/
# includes SDL and only settings/ includes Qt.
file(GLOB_RECURSE sources ${SRC}/game/*.h ${SRC}/game/*.cpp ${SRC}/common/*.h ${SRC}/common/*.cpp
  ${SRC}/idioms/*.h ${SRC}/idioms/*.cpp)
set(bad "")
foreach(f ${sources})
  file(STRINGS ${f} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"](SDL|Q[A-Z]|qt)")
  if(lines)
    list(APPEND bad "${f}: ${lines}")
  endif()
endforeach()
if(bad)
  message(FATAL_ERROR "SDL or Qt included outside platform/ and settings/:\n${bad}")
endif()
message(STATUS "layering: ok")
