# bvn_precompile(TARGET [WIDGETS])
# Precompiles the Qt and standard headers nearly every source includes:
# parsing them dominates the compile time of most sources here. The targets
# share a few precompiled headers (one for Qt Core and Gui, one that adds Qt
# Widgets for targets with windows) instead of making one each: every one is
# as costly as compiling a batch of sources and writes 150 to 330 MB, so one
# per target made the build folder's precompiled headers alone weigh 12 GB.
# Only Qt, standard and test-framework headers are shared this way: they read
# no macro a target defines for itself, so every target meets the conditions
# the compiler sets for using a precompiled header built elsewhere.
# CMAKE_DISABLE_PRECOMPILE_HEADERS=ON turns it off, to check that each source
# includes what it uses.
set(BVN_COMMON_PCH_HEADERS
  <QString> <QStringList> <QList> <QMap> <QHash> <QByteArray> <QFile> <QDir> <QFileInfo>
  <QRegularExpression> <QVariant> <QColor> <QFont> <QPainter>
  <algorithm> <functional> <memory> <vector>)
set(BVN_WIDGET_PCH_HEADERS
  <QWidget> <QDialog> <QLabel> <QLineEdit> <QComboBox> <QPushButton> <QRadioButton>
  <QCheckBox> <QVBoxLayout> <QGridLayout> <QMenu> <QTableWidget> <QAbstractScrollArea>)

find_package(Qt6 6.4 REQUIRED COMPONENTS Core Gui Widgets)

# bvn_add_pch_host(NAME LIBS <libraries> HEADERS <headers>)
# A target whose only work is the precompiled header the others reuse.
function(bvn_add_pch_host name)
  cmake_parse_arguments(H "" "" "LIBS;HEADERS" ${ARGN})
  file(CONFIGURE OUTPUT "${CMAKE_BINARY_DIR}/${name}.cpp" CONTENT "")
  add_library(${name} STATIC "${CMAKE_BINARY_DIR}/${name}.cpp")
  target_link_libraries(${name} PRIVATE ${H_LIBS})
  set_target_properties(${name} PROPERTIES AUTOMOC OFF UNITY_BUILD OFF)
  target_precompile_headers(${name} PRIVATE ${H_HEADERS})
endfunction()

bvn_add_pch_host(bvn_pch_core LIBS Qt6::Core Qt6::Gui HEADERS ${BVN_COMMON_PCH_HEADERS})
bvn_add_pch_host(bvn_pch_widgets LIBS Qt6::Widgets
  HEADERS ${BVN_COMMON_PCH_HEADERS} ${BVN_WIDGET_PCH_HEADERS})

#
# Libraries also compile their sources in batches (unity build): past the
# precompiled headers, each source's own share of the work is small, so a
# batch costs little more than one source. File-local names must therefore be
# distinct within a library.
function(bvn_precompile target)
  cmake_parse_arguments(P "WIDGETS" "" "" ${ARGN})
  if(P_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "bvn_precompile(${target}): unknown arguments ${P_UNPARSED_ARGUMENTS}")
  endif()
  if(P_WIDGETS)
    target_precompile_headers(${target} REUSE_FROM bvn_pch_widgets)
  else()
    target_precompile_headers(${target} REUSE_FROM bvn_pch_core)
  endif()
  get_target_property(type ${target} TYPE)
  if(type MATCHES "LIBRARY$")
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
  endif()
endfunction()

# bvn_skip_precompile_of_empty_mocs()
# Every target with automatic moc compiles one source of its moc results
# (mocs_compilation.cpp), and for most targets it is empty: their classes
# with signals are in sources that include their own moc result, or they
# have none. Taking in a precompiled header is not free: GCC goes through
# all of its declarations at the end of every source that uses one, 3 to 9
# CPU seconds each, even for a source with nothing in it. So the moc source
# of a target none of whose headers moc would read is compiled without the
# precompiled header. moc reads the headers the target lists and those
# beside its sources under the same name; a header named wrongly here only
# costs time (the moc results include what they use either way).
function(bvn_skip_precompile_of_empty_mocs)
  _bvn_targets_below("${CMAKE_SOURCE_DIR}" targets)
  foreach(target IN LISTS targets)
    get_target_property(automoc ${target} AUTOMOC)
    get_target_property(reuse ${target} PRECOMPILE_HEADERS_REUSE_FROM)
    get_target_property(own ${target} PRECOMPILE_HEADERS)
    if(NOT automoc OR (NOT reuse AND NOT own))
      continue()
    endif()
    get_target_property(sources ${target} SOURCES)
    get_target_property(source_dir ${target} SOURCE_DIR)
    set(read_by_moc "")
    foreach(source IN LISTS sources)
      if(source MATCHES "^\\$<")
        set(read_by_moc "unknown")
        break()
      endif()
      cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY "${source_dir}" OUTPUT_VARIABLE path)
      cmake_path(REMOVE_EXTENSION path LAST_ONLY OUTPUT_VARIABLE stem)
      foreach(candidate "${path}" "${stem}.h" "${stem}.hpp" "${stem}.hxx" "${stem}.hh" "${stem}.h++"
                        "${stem}_p.h")
        if(candidate MATCHES "\\.(h|hpp|hxx|hh|h\\+\\+)$" AND EXISTS "${candidate}")
          file(STRINGS "${candidate}" found REGEX "Q_OBJECT|Q_GADGET|Q_NAMESPACE" LIMIT_COUNT 1)
          if(found)
            set(read_by_moc "${candidate}")
            break()
          endif()
        endif()
      endforeach()
      if(read_by_moc)
        break()
      endif()
    endforeach()
    if(NOT read_by_moc)
      get_target_property(binary_dir ${target} BINARY_DIR)
      get_target_property(autogen_dir ${target} AUTOGEN_BUILD_DIR)
      if(NOT autogen_dir)
        set(autogen_dir "${binary_dir}/${target}_autogen")
      endif()
      set_source_files_properties("${autogen_dir}/mocs_compilation.cpp" TARGET_DIRECTORY ${target}
        PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
    endif()
  endforeach()
endfunction()
