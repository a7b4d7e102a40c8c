# The programs an install ships, one line each: "Target:command". Each command
# has its menu entry packaging/<command>.desktop, its icons data/icons/<command>-<size>.png
# and data/icons/<command>.svg (drawn by the asset generator), and its manual
# pages man/<command>.6 and man/ja/<command>.6; a metainfo lists it under <provides>.
set(NURARIKO_PROGRAMS
  Nurariko:nurariko
  NurarikoSettei:nurariko-settei
  NurarikoStudy:nurariko-study
)
set(NURARIKO_ICON_SIZES 48 64 128 256)

# What the asset generator writes into the data folder and the package ships
# read-only. The questions file it also writes is the player's own (an installed
# game makes it in the player's folder), and the icons go to the icon theme.
set(NURARIKO_SHIPPED_DATA data.qda credit.bmp tamsu01.mp3 parade.mp3
    shoot.wav hit.wav seikai.wav renzokuseikai.wav fuseikai.wav gameclear.wav gameover.wav
    same_hit.wav same_shometu.wav stageclear.wav)

# NURARIKO_COMMANDS: the commands alone.
set(NURARIKO_COMMANDS)
foreach(pair IN LISTS NURARIKO_PROGRAMS)
  string(REGEX REPLACE "^[^:]*:" "" command ${pair})
  list(APPEND NURARIKO_COMMANDS ${command})
endforeach()
