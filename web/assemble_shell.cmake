# cmake -DSHELL=… -DOUT=… -DSCRIPTS="a.js;b.js" -P assemble_shell.cmake:
# the page's shell with its scripts put in, so that the one-file page
# carries them too.
set(code "")
foreach(s ${SCRIPTS})
  file(READ ${s} text)
  string(APPEND code "<script>\n${text}</script>\n")
endforeach()
file(READ ${SHELL} page)
string(REPLACE "<!-- page scripts -->" "${code}" page "${page}")
set(old "")
if(EXISTS ${OUT})
  file(READ ${OUT} old)
endif()
if(NOT old STREQUAL page)
  file(WRITE ${OUT} "${page}")
endif()
