# bvn_precompile(TARGET [HEADER ...])
# Precompiles the Qt and standard headers nearly every source includes, plus
# the target's own large headers, once per target: parsing them dominates the
# compile time of most sources here. CMAKE_DISABLE_PRECOMPILE_HEADERS=ON turns
# it off, to check that each source includes what it uses.
set(BVN_COMMON_PCH_HEADERS
  <QString> <QStringList> <QList> <QMap> <QHash> <QByteArray> <QFile> <QDir> <QFileInfo>
  <QRegularExpression> <algorithm> <functional> <memory> <vector>)

#
# Libraries also compile their sources in batches (unity build): past the
# precompiled headers, each source's own share of the work is small, so a
# batch costs little more than one source. File-local names must therefore be
# distinct within a library.
function(bvn_precompile target)
  target_precompile_headers(${target} PRIVATE ${BVN_COMMON_PCH_HEADERS} ${ARGN})
  get_target_property(type ${target} TYPE)
  if(type MATCHES "LIBRARY$")
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
  endif()
endfunction()
