# jQuery, jQuery UI, the file upload library of the upload widget and the
# captcha's font come from Debian's packages (libjs-jquery, libjs-jquery-ui,
# libjs-jquery-file-upload, fonts-dejavu-core; scripts/setup.sh installs
# them), never from the repository.
# Generation finds them under "JSFilesLocation" by the fixed names generated
# pages link, so they are copied under those names into the source tree's
# runtime/client (ignored by git), for the tests that read the source tree's
# client files, and with our own into the published copy below, where the
# build tree's settings point and which the install takes. Configuring copies
# them, and every build copies them again when the packages changed.
set(BVN_JQUERY_DIR /usr/share/javascript/jquery CACHE PATH "Folder of the jQuery package")
set(BVN_JQUERYUI_DIR /usr/share/javascript/jquery-ui CACHE PATH "Folder of the jQuery UI package")
set(BVN_FILEUPLOAD_DIR /usr/share/javascript/jquery-file-upload CACHE PATH "Folder of the file upload package")
set(BVN_CAPTCHA_FONT /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf CACHE FILEPATH "Font of captcha images")

set(_bvn_client ${CMAKE_SOURCE_DIR}/runtime/client)
set(_bvn_client_libs
  "${BVN_JQUERY_DIR}/jquery.min.js|jquery/jquery-1.7.2.min.js"
  "${BVN_JQUERYUI_DIR}/jquery-ui.min.js|jqueryui/jquery-ui-1.8.18.custom.min.js"
  "${BVN_JQUERYUI_DIR}/themes/base/jquery-ui.min.css|jqueryui/css/jquery-ui-1.8.16.css"
  "${BVN_FILEUPLOAD_DIR}/jquery.fileupload.js|upload/jquery.fileupload.js"
  "${BVN_FILEUPLOAD_DIR}/jquery.iframe-transport.js|upload/jquery.iframe-transport.js"
  "${BVN_JQUERYUI_DIR}/ui/widget.js|upload/vendor/jquery.ui.widget.js"
  "${BVN_CAPTCHA_FONT}|../fonts/captcha.ttf")
# The theme's icons, which the style sheet names relative to itself.
file(GLOB _bvn_theme_images ${BVN_JQUERYUI_DIR}/themes/base/images/*.png)
foreach(image IN LISTS _bvn_theme_images)
  get_filename_component(name ${image} NAME)
  list(APPEND _bvn_client_libs "${image}|jqueryui/css/images/${name}")
endforeach()

# A page with a date field loads the date picker of jQuery UI alone: the
# widget after the two modules it needs, and its style after the theme's
# base rules and before its colours, each joined into one file. The package's
# files are read at configure time; a change of them configures again.
set(_bvn_joined_dir ${CMAKE_BINARY_DIR}/client-libs)
function(bvn_join_client_files target)
  set(text "")
  foreach(source IN LISTS ARGN)
    if(NOT EXISTS ${source})
      message(FATAL_ERROR "${source} is missing: run scripts/setup.sh (package libjs-jquery-ui)")
    endif()
    file(READ ${source} part)
    string(APPEND text "${part}\n")
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${source})
  endforeach()
  get_filename_component(name ${target} NAME)
  file(WRITE ${_bvn_joined_dir}/${name}.new "${text}")
  configure_file(${_bvn_joined_dir}/${name}.new ${_bvn_joined_dir}/${name} COPYONLY)
  set(_bvn_client_libs ${_bvn_client_libs} "${_bvn_joined_dir}/${name}|${target}" PARENT_SCOPE)
endfunction()
bvn_join_client_files(jqueryui/jquery-ui.datepicker.min.js
  ${BVN_JQUERYUI_DIR}/ui/version.min.js
  ${BVN_JQUERYUI_DIR}/ui/keycode.min.js
  ${BVN_JQUERYUI_DIR}/ui/widgets/datepicker.min.js)
bvn_join_client_files(jqueryui/css/jquery-ui.datepicker.min.css
  ${BVN_JQUERYUI_DIR}/themes/base/core.min.css
  ${BVN_JQUERYUI_DIR}/themes/base/datepicker.min.css
  ${BVN_JQUERYUI_DIR}/themes/base/theme.min.css)

# Names that generated pages link and that are copies of our own files: the
# grid's packed names.
list(APPEND _bvn_client_libs
  "${_bvn_client}/flexigrid/js/flexigrid.js|flexigrid/js/flexigrid.pack.js"
  "${_bvn_client}/flexigrid/css/flexigrid.css|flexigrid/css/flexigrid.pack.css")

set(_bvn_copy_commands)
foreach(entry IN LISTS _bvn_client_libs)
  string(REPLACE "|" ";" pair "${entry}")
  list(GET pair 0 source)
  list(GET pair 1 target)
  if(NOT EXISTS ${source})
    message(FATAL_ERROR "${source} is missing: run scripts/setup.sh (packages libjs-jquery, libjs-jquery-ui, libjs-jquery-file-upload, fonts-dejavu-core)")
  endif()
  configure_file(${source} ${_bvn_client}/${target} COPYONLY)
  list(APPEND _bvn_copy_commands COMMAND ${CMAKE_COMMAND} -E copy_if_different ${source} ${_bvn_client}/${target})
  list(APPEND _bvn_client_copies ${target})
endforeach()

# The client files that generation publishes, as visitors download them:
# BVN_CLIENT_DIR holds runtime/client and the packages' files as above, every
# script that is not minified yet (all of ours, whatever name pages link them
# by; the upload library's) minified by Debian's terser: comments, white
# space and local names go, the global names that pages and other scripts
# call stay. The build tree's settings and the installation take the client
# files from there.
set(BVN_CLIENT_DIR ${CMAKE_BINARY_DIR}/runtime/client)
find_program(BVN_NODE NAMES node nodejs)
find_program(BVN_TERSER terser)
if(NOT BVN_NODE OR NOT BVN_TERSER)
  message(FATAL_ERROR "node or terser is missing: run scripts/setup.sh (packages nodejs, terser)")
endif()
# The package's modules lie beside terser's own; a Node.js not built by
# Debian does not look there by itself.
get_filename_component(_bvn_terser_script ${BVN_TERSER} REALPATH)
get_filename_component(_bvn_node_modules ${_bvn_terser_script} DIRECTORY)
get_filename_component(_bvn_node_modules ${_bvn_node_modules}/../.. ABSOLUTE)
set(_bvn_published)
function(bvn_publish_client_file source target)
  set(output ${BVN_CLIENT_DIR}/${target})
  get_filename_component(folder ${output} DIRECTORY)
  # Scripts not minified before: our own (one of them bears a ".min.js" name
  # pages link), the packages' without that name, and the joined date
  # picker, whose parts keep their local names.
  string(FIND "${source}" "${_bvn_joined_dir}/" joined)
  string(FIND "${source}" "${_bvn_client}/" own)
  list(FIND _bvn_client_copies "${target}" copied)
  if(target MATCHES "\\.js$" AND (NOT target MATCHES "\\.min\\.js$" OR joined EQUAL 0
                                   OR (own EQUAL 0 AND copied EQUAL -1)))
    add_custom_command(OUTPUT ${output}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
      COMMAND ${CMAKE_COMMAND} -E env NODE_PATH=${_bvn_node_modules}
              ${BVN_NODE} ${_bvn_terser_script} ${source} --compress --mangle --output ${output}
      DEPENDS ${source}
      COMMENT "Minifying client script ${target}" VERBATIM)
  else()
    add_custom_command(OUTPUT ${output}
      COMMAND ${CMAKE_COMMAND} -E copy ${source} ${output}
      DEPENDS ${source} VERBATIM)
  endif()
  set(_bvn_published ${_bvn_published} ${output} PARENT_SCOPE)
endfunction()
# Our own files from the source tree (not the copies placed there above),
# the packages' files from the packages.
file(GLOB_RECURSE _bvn_own_client_files RELATIVE ${_bvn_client} CONFIGURE_DEPENDS ${_bvn_client}/*)
foreach(target IN LISTS _bvn_own_client_files)
  if(NOT target IN_LIST _bvn_client_copies)
    bvn_publish_client_file(${_bvn_client}/${target} ${target})
  endif()
endforeach()
foreach(entry IN LISTS _bvn_client_libs)
  string(REPLACE "|" ";" pair "${entry}")
  list(GET pair 0 source)
  list(GET pair 1 target)
  # The captcha's font lies outside the client files.
  if(NOT target MATCHES "^\\.\\./")
    bvn_publish_client_file(${source} ${target})
  endif()
endforeach()

add_custom_target(bvn_client_libs ALL ${_bvn_copy_commands} DEPENDS ${_bvn_published} VERBATIM)
