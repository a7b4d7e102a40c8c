# What an install puts where (cmake/Layout.cmake): each program of
# NURARIKO_PROGRAMS as its command with its menu entry, icons and manual pages,
# the listed data files, the documentation and the software-centre metainfo.
# Only files the build made or the sources hold are named, one by one, so a
# played build folder (the player's files, anything left beside them) never
# ends up in a package, and every installed path is in install_manifest.txt.
set(NURARIKO_MAINTAINER "Nurariko developers <nurariko-developers@users.noreply.github.com>"
  CACHE STRING "Name and address of the package's maintainer")
set(NURARIKO_GENERATED ${CMAKE_BINARY_DIR}/packaging)

# Man pages and the changelog compressed as Debian ships them: best, no name or time stamp.
# `folder`: where in the build tree the .gz is made.
function(nurariko_gzip out source folder)
  get_filename_component(name ${source} NAME)
  add_custom_command(OUTPUT ${folder}/${name}.gz
    COMMAND ${CMAKE_COMMAND} -E copy ${source} ${folder}/${name}.uncompressed
    COMMAND gzip -9nf -S .gz ${folder}/${name}.uncompressed
    COMMAND ${CMAKE_COMMAND} -E rename ${folder}/${name}.uncompressed.gz ${folder}/${name}.gz
    DEPENDS ${source}
    VERBATIM)
  set(${out} ${folder}/${name}.gz PARENT_SCOPE)
endfunction()

set(NURARIKO_COMPRESSED)

foreach(pair IN LISTS NURARIKO_PROGRAMS)
  string(REPLACE ":" ";" parts ${pair})
  list(GET parts 0 program)
  list(GET parts 1 command)
  if(NOT TARGET ${program})
    continue()
  endif()
  # Installed under the command's name; stripped when the install asks for it
  # (cpack with CPACK_STRIP_FILES) as Debian strips: symbols and the compiler's notes.
  install(PROGRAMS $<TARGET_FILE:${program}> DESTINATION ${NURARIKO_INSTALL_BINDIR} RENAME ${command})
  install(CODE "
    if(CMAKE_INSTALL_DO_STRIP)
      execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment --remove-section=.note
        \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${NURARIKO_INSTALL_BINDIR}/${command}\")
    endif()")
  install(FILES ${PROJECT_SOURCE_DIR}/packaging/${command}.desktop DESTINATION share/applications)
  foreach(size IN LISTS NURARIKO_ICON_SIZES)
    install(FILES ${NURARIKO_DATA_DIR}/icons/${command}-${size}.png
      DESTINATION ${NURARIKO_INSTALL_ICONDIR}/${size}x${size}/apps RENAME ${command}.png)
  endforeach()
  install(FILES ${NURARIKO_DATA_DIR}/icons/${command}.svg DESTINATION ${NURARIKO_INSTALL_ICONDIR}/scalable/apps)
  foreach(language "" ja/)
    nurariko_gzip(page ${PROJECT_SOURCE_DIR}/man/${language}${command}.6 ${NURARIKO_GENERATED}/man/${language})
    list(APPEND NURARIKO_COMPRESSED ${page})
    install(FILES ${page} DESTINATION share/man/${language}man6)
  endforeach()
endforeach()

list(TRANSFORM NURARIKO_SHIPPED_DATA PREPEND ${NURARIKO_DATA_DIR}/ OUTPUT_VARIABLE shipped)
install(FILES ${shipped} DESTINATION ${NURARIKO_INSTALL_DATADIR})

# The changelog names the maintainer; the metainfo the version and the home page.
configure_file(${PROJECT_SOURCE_DIR}/packaging/changelog.in ${NURARIKO_GENERATED}/changelog @ONLY)
nurariko_gzip(changelog ${NURARIKO_GENERATED}/changelog ${NURARIKO_GENERATED})
list(APPEND NURARIKO_COMPRESSED ${changelog})
install(FILES ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/debian/copyright ${changelog}
  DESTINATION ${NURARIKO_INSTALL_DOCDIR})
# One metainfo per software-centre component: the game (with its settings
# program) and the study book.
foreach(component nurariko study)
  set(metainfo io.github.nurariko.${component}.metainfo.xml)
  configure_file(${PROJECT_SOURCE_DIR}/packaging/${metainfo}.in ${NURARIKO_GENERATED}/${metainfo} @ONLY)
  install(FILES ${NURARIKO_GENERATED}/${metainfo} DESTINATION share/metainfo)
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/packaging/lintian-overrides DESTINATION share/lintian/overrides RENAME nurariko)
add_custom_target(packaging_files ALL DEPENDS ${NURARIKO_COMPRESSED})

# The package's long description is the README's first paragraph.
file(READ ${PROJECT_SOURCE_DIR}/README.md readme)
string(REGEX MATCH "\n\n([^\n]+\n)+" first_paragraph "${readme}")
string(STRIP "${first_paragraph}" first_paragraph)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME nurariko)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${NURARIKO_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Arcade quiz on Japanese four-character idioms")
set(CPACK_PACKAGE_DESCRIPTION "${first_paragraph}")
set(CPACK_PACKAGE_INSTALL_DIRECTORY nurariko)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES TRUE)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${NURARIKO_HOMEPAGE}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-ipafont-gothic")
# A sound font only for the player's MIDI pieces (the game's own music is
# MP3), the smallest first; the settings program opens the questions file and
# the link with xdg-open. debian/control says the same.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "timgm6mb-soundfont | fluid-soundfont-gm, xdg-utils")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
include(CPack)
