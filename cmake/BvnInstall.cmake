# bvn_install_program(TARGET): installs the program into bin/ and every shared
# library of ours it loads, directly or through another, into lib/ (found
# beside it through the install RPATH $ORIGIN/../lib, so lib/ whatever the
# platform's library folder), with the modules those libraries load at run
# time (their property BVN_RUNTIME_MODULES). Called once all targets exist.
function(bvn_collect_shared_libraries target out)
  set(found ${${out}})
  get_target_property(links ${target} LINK_LIBRARIES)
  get_target_property(interface ${target} INTERFACE_LINK_LIBRARIES)
  foreach(dep IN LISTS links interface)
    # A library linked with a feature (BvnLoadedLibraries.cmake) is still ours.
    if(dep MATCHES "^\\$<LINK_LIBRARY:[^,]*,(.*)>$")
      set(dep "${CMAKE_MATCH_1}")
    endif()
    if(NOT TARGET ${dep} OR dep IN_LIST found)
      continue()
    endif()
    get_target_property(imported ${dep} IMPORTED)
    if(imported)
      continue()
    endif()
    list(APPEND found ${dep})
    get_target_property(modules ${dep} BVN_RUNTIME_MODULES)
    if(modules)
      list(APPEND found ${modules})
    endif()
    bvn_collect_shared_libraries(${dep} found)
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

function(bvn_install_program target)
  set(deps "")
  bvn_collect_shared_libraries(${target} deps)
  set(shared "")
  foreach(dep IN LISTS deps)
    get_target_property(type ${dep} TYPE)
    if(type STREQUAL "SHARED_LIBRARY" OR type STREQUAL "MODULE_LIBRARY")
      list(APPEND shared ${dep})
    endif()
  endforeach()
  install(TARGETS ${target} ${shared}
    RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
    LIBRARY DESTINATION lib)
endfunction()
