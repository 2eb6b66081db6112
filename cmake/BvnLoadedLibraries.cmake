# Libraries that fill the program's tables (strings, icons, menus) from a
# static initialiser when they load. A program that uses such a library only
# through those tables references none of its symbols, and Debian's linker
# (--as-needed by default) would leave it out of the program: the tables would
# simply be empty. Every link of such a library is therefore made with
# --no-as-needed for that library alone, so whoever links it also loads it.
#
#   bvn_registers_at_load(<target>...)   in the library's CMakeLists.txt
#   bvn_link_registering_libraries()     once, after every target is defined
#
# With the tests, the CTest entry registering_libraries_loaded checks every
# built program and library of ours: each registering library it links is
# recorded as needed (readelf), so it is loaded with it.

set(CMAKE_LINK_LIBRARY_USING_bvn_loaded
  "LINKER:--push-state,--no-as-needed" "<LINK_ITEM>" "LINKER:--pop-state")
set(CMAKE_LINK_LIBRARY_USING_bvn_loaded_SUPPORTED TRUE)

function(bvn_registers_at_load)
  set_property(GLOBAL APPEND PROPERTY BVN_REGISTERING_LIBRARIES ${ARGN})
endfunction()

function(_bvn_targets_below dir out)
  get_property(targets DIRECTORY "${dir}" PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY "${dir}" PROPERTY SUBDIRECTORIES)
  foreach(sub IN LISTS subdirs)
    _bvn_targets_below("${sub}" below)
    list(APPEND targets ${below})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

function(bvn_link_registering_libraries)
  get_property(registering GLOBAL PROPERTY BVN_REGISTERING_LIBRARIES)
  if(NOT registering)
    return()
  endif()
  _bvn_targets_below("${CMAKE_SOURCE_DIR}" targets)
  set(checks "")
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(type MATCHES "^(EXECUTABLE|SHARED_LIBRARY|MODULE_LIBRARY)$")
      get_property(direct TARGET ${target} PROPERTY LINK_LIBRARIES)
      set(linked "")
      foreach(item IN LISTS direct)
        if(item IN_LIST registering)
          list(APPEND linked "$<TARGET_FILE_NAME:${item}>")
        endif()
      endforeach()
      if(linked)
        list(JOIN linked " " linked)
        string(APPEND checks "$<TARGET_FILE:${target}> ${linked}\n")
      endif()
    endif()
    foreach(property LINK_LIBRARIES INTERFACE_LINK_LIBRARIES)
      get_property(set TARGET ${target} PROPERTY ${property} SET)
      if(NOT set)
        continue()
      endif()
      get_property(items TARGET ${target} PROPERTY ${property})
      set(changed FALSE)
      set(result "")
      foreach(item IN LISTS items)
        # A static library's private links come as $<LINK_ONLY:name>.
        if(item MATCHES "^\\$<LINK_ONLY:([^<>]*)>$" AND CMAKE_MATCH_1 IN_LIST registering)
          set(item "$<LINK_ONLY:$<LINK_LIBRARY:bvn_loaded,${CMAKE_MATCH_1}>>")
          set(changed TRUE)
        elseif(item IN_LIST registering)
          set(item "$<LINK_LIBRARY:bvn_loaded,${item}>")
          set(changed TRUE)
        endif()
        list(APPEND result "${item}")
      endforeach()
      if(changed)
        set_property(TARGET ${target} PROPERTY ${property} "${result}")
      endif()
    endforeach()
  endforeach()
  _bvn_check_registering_links("${checks}")
endfunction()

# Writes the checks of bvn_link_registering_libraries and adds their CTest entry.
function(_bvn_check_registering_links checks)
  if(NOT BVN_BUILD_TESTS OR NOT checks)
    return()
  endif()
  set(list_file "${CMAKE_BINARY_DIR}/registering-links.txt")
  file(GENERATE OUTPUT "${list_file}" CONTENT "${checks}")
  add_test(NAME registering_libraries_loaded
    COMMAND bash "${PROJECT_SOURCE_DIR}/cmake/check-loaded-libraries.sh" "${list_file}")
endfunction()
