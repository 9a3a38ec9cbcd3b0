# Install rules: cmake --install BUILD --prefix PREFIX lays out
#   bin/                          corvenna, corvenna-headless
#   share/corvenna/               BIN/ (config.rck, drovan.inf), DBASE/, INFO/
#   share/doc/corvenna/           README.md, DATA.md, copyright, changelog.gz
#   share/man/man1/               the two manual pages
#   share/applications/, share/metainfo/, share/icons/hicolor/
# The program finds share/corvenna from its own bin folder (src/app/paths.cpp),
# so the prefix may be chosen at install time.
include(GNUInstallDirs)

set(CV_APP_ID org.corvenna.Corvenna)
set(cv_share ${CMAKE_INSTALL_DATADIR}/corvenna)
set(cv_pack ${PROJECT_SOURCE_DIR}/packaging)
set(cv_gen ${PROJECT_BINARY_DIR}/packaging)

install(TARGETS corvenna corvenna-headless RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

install(FILES data/BIN/config.rck data/BIN/drovan.inf DESTINATION ${cv_share}/BIN)
install(DIRECTORY data/DBASE/ DESTINATION ${cv_share}/DBASE PATTERN README.md EXCLUDE)
install(DIRECTORY data/INFO/ DESTINATION ${cv_share}/INFO)

# Documentation; Debian wants the changelog and the manual pages compressed
# without a time stamp.
find_program(CV_GZIP gzip REQUIRED)
set(cv_gzipped)
foreach(pair "changelog;changelog.gz" "corvenna.1;corvenna.1.gz" "corvenna-headless.1;corvenna-headless.1.gz")
  list(GET pair 0 in)
  list(GET pair 1 out)
  add_custom_command(OUTPUT ${cv_gen}/${out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${cv_gen}
    COMMAND sh -c "'${CV_GZIP}' -9n < '${cv_pack}/${in}' > '${cv_gen}/${out}'"
    DEPENDS ${cv_pack}/${in} VERBATIM)
  list(APPEND cv_gzipped ${cv_gen}/${out})
endforeach()
add_custom_target(cv_docs ALL DEPENDS ${cv_gzipped})

install(FILES README.md ${cv_pack}/copyright ${cv_gen}/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES data/DBASE/README.md DESTINATION ${CMAKE_INSTALL_DOCDIR} RENAME DATA.md)
install(FILES ${cv_gen}/corvenna.1.gz ${cv_gen}/corvenna-headless.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# Desktop entry, AppStream metainfo, icons (drawn by tools/icon).
install(FILES ${cv_pack}/${CV_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${cv_pack}/${CV_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size ${CV_ICON_SIZES})
  install(FILES ${PROJECT_BINARY_DIR}/icons/${size}.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME ${CV_APP_ID}.png)
endforeach()
install(FILES ${PROJECT_BINARY_DIR}/icons/scalable.svg
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME ${CV_APP_ID}.svg)
