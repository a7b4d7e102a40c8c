# The folders' rules (docs/layout.md): each folder includes only its own
# headers and those of the folders below it; only platform/ includes SDL;
# only the Qt folders include Qt; the game's state includes no rule.
# Run as: cmake -DSRC=<source folder> -P check_layering.cmake
cmake_minimum_required(VERSION 3.25)

# Folder, then the project folders its files may include. A folder named here
# is checked without the deeper folders named before it (game/archive is not
# game/). Folders of the project outside this table (tests/, bench/) may
# include anything.
set(rules
  "common        common"
  "idioms        common idioms"
  "fonts         common fonts"
  "game/archive  common game/archive"
  "platform      common fonts platform"
  "game          common idioms game platform"
  "desktop       common fonts desktop"
  "settings      common fonts idioms desktop settings"
  "study         common idioms desktop study"
  "programs      common game platform desktop settings study"
  "tools         common idioms game platform tools"
)
set(project_folders common idioms fonts game platform desktop settings study programs tools tests bench)
# Outside platform/ only the programs' entry points pick the SDL implementation.
set(sdl_implementation_users platform programs)
# Folders that may include Qt, and the entry points of the Qt programs.
set(qt_folders desktop settings study)
set(qt_entry_points programs/nurariko-settei.cpp programs/nurariko-study.cpp)
# The game's state: no rule of the game reaches it.
set(state_headers game/core/game.h game/core/game_state.h)

set(problems "")
macro(complain file what)
  string(REPLACE "${SRC}/" "" shown "${file}")
  list(APPEND problems "${shown}: ${what}")
endmacro()

set(checked "")
foreach(rule ${rules})
  separate_arguments(parts UNIX_COMMAND "${rule}")
  list(POP_FRONT parts folder)
  set(allowed ${parts})
  file(GLOB_RECURSE files ${SRC}/${folder}/*.h ${SRC}/${folder}/*.cpp)
  foreach(f ${files})
    if(f IN_LIST checked)
      continue()
    endif()
    list(APPEND checked ${f})
    string(REPLACE "${SRC}/" "" relative "${f}")
    file(STRINGS ${f} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
    foreach(line ${includes})
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]*)[>\"].*" "\\1" header "${line}")
      if(header MATCHES "^SDL")
        if(NOT folder STREQUAL "platform")
          complain(${f} "includes SDL (${header}), which only platform/ does")
        endif()
        continue()
      endif()
      if(header MATCHES "^(Q[A-Z]|qt)")
        if(NOT folder IN_LIST qt_folders AND NOT relative IN_LIST qt_entry_points)
          complain(${f} "includes Qt (${header}), which only desktop/, settings/ and study/ do")
        endif()
        continue()
      endif()
      if(NOT header MATCHES "^([a-z]+)/")
        continue()
      endif()
      set(top ${CMAKE_MATCH_1})
      if(NOT top IN_LIST project_folders)
        continue()
      endif()
      if(header MATCHES "^platform/sdl/" AND NOT folder IN_LIST sdl_implementation_users)
        complain(${f} "includes the SDL implementation (${header}), which only the programs' entry points pick")
      endif()
      set(ok FALSE)
      foreach(below ${allowed})
        if(header MATCHES "^${below}/")
          set(ok TRUE)
        endif()
      endforeach()
      if(NOT ok)
        list(JOIN allowed ", " may)
        complain(${f} "includes ${header}, but ${folder}/ may include only ${may}")
      endif()
    endforeach()
  endforeach()
endforeach()

foreach(header ${state_headers})
  file(STRINGS ${SRC}/${header} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"game/rules/")
  foreach(line ${includes})
    complain(${SRC}/${header} "the game's state includes a rule (${line})")
  endforeach()
endforeach()

if(problems)
  list(JOIN problems "\n" text)
  message(FATAL_ERROR "layering broken:\n${text}")
endif()
message(STATUS "layering: ok")
