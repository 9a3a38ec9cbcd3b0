# cv_shipped_data(ROOT OUT): the files of ROOT (a data/ folder) that the web
# edition packs, relative to ROOT: the run folder's configuration and
# interface file, the data files and the help. A desktop session writes its
# saves, logs, pictures, exports and locks beside them; none of those match.
function(cv_shipped_data root out)
  set(files BIN/config.rck BIN/drovan.inf)
  set(watch)
  if(NOT CMAKE_SCRIPT_MODE_FILE)
    set(watch CONFIGURE_DEPENDS)  # a file gone or come makes the build look again
  endif()
  file(GLOB found ${watch} RELATIVE ${root}
    ${root}/DBASE/*.dat ${root}/DBASE/*.pic ${root}/DBASE/*.qdf ${root}/DBASE/county.txt
    ${root}/INFO/*.hlp ${root}/INFO/version.txt)
  list(SORT found)
  list(APPEND files ${found})
  set(${out} ${files} PARENT_SCOPE)
endfunction()
