# Where an install puts everything, relative to the prefix: Debian's places for
# a game (commands in games/, read-only data in share/games/nurariko/). The
# programs reach their data from their own folder by the relative path, so an
# installed tree works under any prefix.
set(NURARIKO_INSTALL_BINDIR games)
set(NURARIKO_INSTALL_DATADIR share/games/nurariko)
set(NURARIKO_INSTALL_DOCDIR share/doc/nurariko)
set(NURARIKO_INSTALL_ICONDIR share/icons/hicolor)

function(nurariko_path_from_bin out dir)
  file(RELATIVE_PATH relative /prefix/${NURARIKO_INSTALL_BINDIR} /prefix/${dir})
  set(${out} "${relative}/" PARENT_SCOPE)
endfunction()
nurariko_path_from_bin(NURARIKO_INSTALLED_DATA_FROM_BIN ${NURARIKO_INSTALL_DATADIR})
nurariko_path_from_bin(NURARIKO_INSTALLED_DOC_FROM_BIN ${NURARIKO_INSTALL_DOCDIR})
nurariko_path_from_bin(NURARIKO_INSTALLED_ICONS_FROM_BIN ${NURARIKO_INSTALL_ICONDIR})
