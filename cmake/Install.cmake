# Both programs with their data folder in one private folder (each program
# finds data/ beside its own file), launchers in bin/, menu entries and icons.
include(GNUInstallDirs)
set(NURARIKO_INSTALL_DIR ${CMAKE_INSTALL_LIBDIR}/nurariko)

if(TARGET Nurariko)
  install(TARGETS Nurariko RUNTIME DESTINATION ${NURARIKO_INSTALL_DIR})
endif()
if(TARGET NurarikoSettei)
  install(TARGETS NurarikoSettei RUNTIME DESTINATION ${NURARIKO_INSTALL_DIR})
endif()
if(TARGET NurarikoStudy)
  install(TARGETS NurarikoStudy RUNTIME DESTINATION ${NURARIKO_INSTALL_DIR})
endif()
# The player's own files never ship: they are made on first use.
install(DIRECTORY ${NURARIKO_DATA_DIR}/ DESTINATION ${NURARIKO_INSTALL_DIR}/data
  PATTERN "record1.dat" EXCLUDE PATTERN "tuika.ini" EXCLUDE PATTERN "settei.ini" EXCLUDE PATTERN "nigate.tsv" EXCLUDE
  PATTERN "icons" EXCLUDE)
install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION ${NURARIKO_INSTALL_DIR})

foreach(pair "nurariko:Nurariko" "nurariko-settei:NurarikoSettei" "nurariko-study:NurarikoStudy")
  string(REPLACE ":" ";" parts ${pair})
  list(GET parts 0 link)
  list(GET parts 1 program)
  install(CODE "
    file(MAKE_DIRECTORY \$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR})
    file(CREATE_LINK ../${NURARIKO_INSTALL_DIR}/${program}
         \$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/${link} SYMBOLIC)")
  install(FILES ${PROJECT_SOURCE_DIR}/packaging/${link}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  foreach(size 48 64 128 256)
    install(FILES ${NURARIKO_DATA_DIR}/icons/${link}-${size}.png
      DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME ${link}.png OPTIONAL)
  endforeach()
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/packaging/nurariko-study.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/ja/nurariko-study.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/ja/man6)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME nurariko)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Nurariko team <nurariko@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Arcade quiz on Japanese four-character idioms")
set(CPACK_PACKAGE_INSTALL_DIRECTORY nurariko)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-ipafont-gothic, fluid-soundfont-gm | timgm6mb-soundfont")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
include(CPack)
