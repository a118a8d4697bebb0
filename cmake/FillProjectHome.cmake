# Fills the texts that name the project's home and contact: the About text and the AppStream
# metadata. The build includes it at configure time; a test runs it with `cmake -P`.
# In: VEXMORA_SOURCE_DIR, VEXMORA_FILLED_DIR (where the filled files go), VEXMORA_VERSION,
#     VEXMORA_HOMEPAGE and VEXMORA_CONTACT (empty: not published).
# Out: VEXMORA_FILLED_DIR/Data/About.txt and VEXMORA_FILLED_DIR/io.github.vexmora.Editor.metainfo.xml.
foreach(input VEXMORA_SOURCE_DIR VEXMORA_FILLED_DIR VEXMORA_VERSION)
  if(NOT DEFINED ${input})
    message(FATAL_ERROR "FillProjectHome.cmake wants ${input}")
  endif()
endforeach()

# A contact is a mail address or a web page; AppStream takes only a web page.
set(VEXMORA_CONTACT_IS_WEB FALSE)
if(VEXMORA_CONTACT MATCHES "^https?://")
  set(VEXMORA_CONTACT_IS_WEB TRUE)
endif()

if(VEXMORA_HOMEPAGE)
  set(VEXMORA_ABOUT_HOME "Home page: ${VEXMORA_HOMEPAGE}")
else()
  set(VEXMORA_ABOUT_HOME "The project has no published home page yet.")
endif()
if(VEXMORA_CONTACT)
  string(APPEND VEXMORA_ABOUT_HOME "\nContact: ${VEXMORA_CONTACT}")
endif()

# Each line starts with its own line break, so that nothing set leaves no empty line.
set(VEXMORA_METAINFO_URLS "")
function(vexmora_metainfo_url type url)
  string(REPLACE "&" "&amp;" url "${url}")
  string(REPLACE "<" "&lt;" url "${url}")
  set(VEXMORA_METAINFO_URLS "${VEXMORA_METAINFO_URLS}\n  <url type=\"${type}\">${url}</url>" PARENT_SCOPE)
endfunction()
if(VEXMORA_HOMEPAGE)
  vexmora_metainfo_url(homepage "${VEXMORA_HOMEPAGE}")
endif()
if(VEXMORA_CONTACT_IS_WEB)
  vexmora_metainfo_url(contact "${VEXMORA_CONTACT}")
endif()

configure_file(${VEXMORA_SOURCE_DIR}/app/About.txt.in ${VEXMORA_FILLED_DIR}/Data/About.txt @ONLY)
configure_file(${VEXMORA_SOURCE_DIR}/app/desktop/io.github.vexmora.Editor.metainfo.xml.in
               ${VEXMORA_FILLED_DIR}/io.github.vexmora.Editor.metainfo.xml @ONLY)
