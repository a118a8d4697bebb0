# The folder graph is CMake's graph: each folder of the program is one library (app/ adds the
# editor's executable), and a folder may include only from the folders its targets link,
# directly or through them. Configuring fails on a cycle; the layers test checks every
# include against the graph written here.

# folder, then its targets (separated by |)
set(VEXMORA_FOLDERS
  tables vexmora_tables
  triton vexmora_triton
  model vexmora_model
  link vexmora_link
  link/rtmidi vexmora_link_rtmidi
  editor vexmora_editor
  sounds vexmora_sounds
  batch vexmora_batch
  history vexmora_history
  datacheck vexmora_datacheck
  addresses vexmora_addresses
  standin vexmora_standin
  standin/ports vexmora_standin_ports
  widgets vexmora_widgets
  pages vexmora_pages
  app "vexmora_app|vexmora"
  cli vexmora-cli)

set(folders)
set(index 0)
list(LENGTH VEXMORA_FOLDERS count)
while(index LESS count)
  list(GET VEXMORA_FOLDERS ${index} folder)
  math(EXPR index "${index} + 1")
  list(GET VEXMORA_FOLDERS ${index} targets)
  math(EXPR index "${index} + 1")
  string(REPLACE "|" ";" targets "${targets}")
  # A folder this build leaves out (the portable half has no Qt and may have no RtMidi).
  list(GET targets 0 first)
  if(NOT TARGET ${first})
    continue()
  endif()
  string(MAKE_C_IDENTIFIER "${folder}" key)
  list(APPEND folders ${folder})
  foreach(target IN LISTS targets)
    set(folder_of_${target} ${folder})
  endforeach()
  set(targets_of_${key} ${targets})
endwhile()

# The folders a folder's targets link directly.
foreach(folder IN LISTS folders)
  string(MAKE_C_IDENTIFIER "${folder}" key)
  set(direct)
  foreach(target IN LISTS targets_of_${key})
    get_target_property(links ${target} LINK_LIBRARIES)
    foreach(link IN LISTS links)
      if(DEFINED folder_of_${link} AND NOT folder_of_${link} STREQUAL folder)
        list(APPEND direct ${folder_of_${link}})
      endif()
    endforeach()
  endforeach()
  list(REMOVE_DUPLICATES direct)
  set(direct_of_${key} ${direct})
endforeach()

# Every folder below a folder, and its floor (1 for a folder that links no other), with the
# path walked so far to name a cycle.
function(vexmora_below folder path)
  string(MAKE_C_IDENTIFIER "${folder}" key)
  if(DEFINED below_of_${key})
    return()
  endif()
  if(folder IN_LIST path)
    string(REPLACE ";" " -> " cycle "${path};${folder}")
    message(FATAL_ERROR "The folders' libraries link in a cycle: ${cycle}")
  endif()
  set(below)
  set(floor 1)
  foreach(lower IN LISTS direct_of_${key})
    vexmora_below(${lower} "${path};${folder}")
    string(MAKE_C_IDENTIFIER "${lower}" lowerKey)
    list(APPEND below ${lower} ${below_of_${lowerKey}})
    if(floor_of_${lowerKey} GREATER_EQUAL floor)
      math(EXPR floor "${floor_of_${lowerKey}} + 1")
    endif()
  endforeach()
  list(REMOVE_DUPLICATES below)
  set(below_of_${key} "${below}" PARENT_SCOPE)
  set(floor_of_${key} ${floor} PARENT_SCOPE)
endfunction()

set(graph "# Written by cmake/FolderGraph.cmake: each folder, its floor and the folders below it.\n")
string(APPEND graph "set(VEXMORA_GRAPH_FOLDERS \"${folders}\")\n")
foreach(folder IN LISTS folders)
  vexmora_below(${folder} "")
  string(MAKE_C_IDENTIFIER "${folder}" key)
  string(APPEND graph "set(floor_of_${key} ${floor_of_${key}})\n")
  string(APPEND graph "set(direct_of_${key} \"${direct_of_${key}}\")\n")
  string(APPEND graph "set(below_of_${key} \"${below_of_${key}}\")\n")
endforeach()
file(WRITE ${CMAKE_BINARY_DIR}/folder-graph.cmake "${graph}")
