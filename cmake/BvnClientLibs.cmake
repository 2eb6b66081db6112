# jQuery, jQuery UI, the date library of the calendar, the file upload library
# of the upload widget and the captcha's font come from Debian's packages
# (libjs-jquery, libjs-jquery-ui, libjs-moment, libjs-jquery-file-upload,
# fonts-dejavu-core; scripts/setup.sh installs them), never from the
# repository.
# Generation finds them under "JSFilesLocation" by the fixed names generated
# pages link, so they are copied under those names into the source tree's
# runtime/client (ignored by git), where the build tree's settings point; the
# install takes them from there with the rest of runtime/. Configuring copies
# them, and every build copies them again when the packages changed.
set(BVN_JQUERY_DIR /usr/share/javascript/jquery CACHE PATH "Folder of the jQuery package")
set(BVN_JQUERYUI_DIR /usr/share/javascript/jquery-ui CACHE PATH "Folder of the jQuery UI package")
set(BVN_MOMENT_DIR /usr/share/javascript/moment CACHE PATH "Folder of the moment package")
set(BVN_FILEUPLOAD_DIR /usr/share/javascript/jquery-file-upload CACHE PATH "Folder of the file upload package")
set(BVN_CAPTCHA_FONT /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf CACHE FILEPATH "Font of captcha images")

set(_bvn_client ${CMAKE_SOURCE_DIR}/runtime/client)
set(_bvn_client_libs
  "${BVN_JQUERY_DIR}/jquery.min.js|jquery/jquery-1.7.2.min.js"
  "${BVN_JQUERYUI_DIR}/jquery-ui.min.js|jqueryui/jquery-ui-1.8.18.custom.min.js"
  "${BVN_JQUERYUI_DIR}/themes/base/jquery-ui.min.css|jqueryui/css/jquery-ui-1.8.16.css"
  "${BVN_MOMENT_DIR}/moment.min.js|date-picker/moment.js"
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

# Names that generated pages link and that are copies of our own files: the
# grid's packed names, and the three list plug-ins, which share one file.
list(APPEND _bvn_client_libs
  "${_bvn_client}/flexigrid/js/flexigrid.js|flexigrid/js/flexigrid.pack.js"
  "${_bvn_client}/flexigrid/css/flexigrid.css|flexigrid/css/flexigrid.pack.css"
  "${_bvn_client}/jquery.zun.lists.js|jquery.zun.dynlist.js"
  "${_bvn_client}/jquery.zun.lists.js|jquery.zun.casclist.js"
  "${_bvn_client}/jquery.zun.lists.js|jquery.zun.multiselect.js")

set(_bvn_copy_commands)
foreach(entry IN LISTS _bvn_client_libs)
  string(REPLACE "|" ";" pair "${entry}")
  list(GET pair 0 source)
  list(GET pair 1 target)
  if(NOT EXISTS ${source})
    message(FATAL_ERROR "${source} is missing: run scripts/setup.sh (packages libjs-jquery, libjs-jquery-ui, libjs-moment, libjs-jquery-file-upload, fonts-dejavu-core)")
  endif()
  configure_file(${source} ${_bvn_client}/${target} COPYONLY)
  list(APPEND _bvn_copy_commands COMMAND ${CMAKE_COMMAND} -E copy_if_different ${source} ${_bvn_client}/${target})
endforeach()
add_custom_target(bvn_client_libs ALL ${_bvn_copy_commands} VERBATIM)
