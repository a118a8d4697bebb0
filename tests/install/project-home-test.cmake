# Fills the templates as `cmake -DVEXMORA_HOMEPAGE=... -P cmake/FillProjectHome.cmake` does, with
# a web page and with a mail address as the contact, and checks what reaches the About text and
# the AppStream metadata, which must still validate.
# Usage: cmake -DSOURCE=<source folder> -DWORK=<scratch folder> -P project-home-test.cmake
find_program(APPSTREAMCLI appstreamcli REQUIRED)
set(home https://example.net/x)

function(expect what text)
  string(FIND "${${what}}" "${text}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the filled ${what} lacks \"${text}\" (contact ${contact}):\n${${what}}")
  endif()
endfunction()

# contact_url: the contact's line in the metadata, empty where AppStream has no place for it.
function(fill_and_check contact contact_url)
  file(REMOVE_RECURSE ${WORK})
  execute_process(
    COMMAND ${CMAKE_COMMAND} -DVEXMORA_SOURCE_DIR=${SOURCE} -DVEXMORA_FILLED_DIR=${WORK} -DVEXMORA_VERSION=9.9.9
            -DVEXMORA_HOMEPAGE=${home} -DVEXMORA_CONTACT=${contact} -P ${SOURCE}/cmake/FillProjectHome.cmake
    RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "filling the templates failed (contact ${contact})")
  endif()
  file(READ ${WORK}/Data/About.txt about)
  file(READ ${WORK}/io.github.vexmora.Editor.metainfo.xml metainfo)
  expect(about "Vexmora Editor 9.9.9")
  expect(about "Home page: ${home}")
  expect(about "Contact: ${contact}")
  expect(metainfo "<url type=\"homepage\">${home}</url>")
  string(FIND "${metainfo}" "<url type=\"contact\">" at)
  if(contact_url)
    expect(metainfo "<url type=\"contact\">${contact_url}</url>")
  elseif(NOT at EQUAL -1)
    message(FATAL_ERROR "the filled metainfo names a mail address as a web page:\n${metainfo}")
  endif()
  execute_process(COMMAND ${APPSTREAMCLI} validate --no-net ${WORK}/io.github.vexmora.Editor.metainfo.xml
                  RESULT_VARIABLE status OUTPUT_VARIABLE said ERROR_VARIABLE said)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "the filled metainfo does not validate (contact ${contact}):\n${said}")
  endif()
endfunction()

fill_and_check(https://example.net/x/talk https://example.net/x/talk)
fill_and_check(dev@example.net "")
file(REMOVE_RECURSE ${WORK})
