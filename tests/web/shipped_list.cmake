# cmake -DSOURCE=… -DROOT=DATA_FOLDER -DOUT=FILE -P shipped_list.cmake: the
# files of DATA_FOLDER that the web edition packs, one a line, in OUT.
include(${SOURCE}/web/shipped_data.cmake)
cv_shipped_data(${ROOT} files)
string(REPLACE ";" "\n" text "${files}")
file(WRITE ${OUT} "${text}\n")
