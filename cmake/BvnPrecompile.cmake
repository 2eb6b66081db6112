# bvn_precompile(TARGET [HEADER ...])
# Precompiles the Qt and standard headers nearly every source includes, plus
# the target's own large headers, once per target: parsing them dominates the
# compile time of most sources here. CMAKE_DISABLE_PRECOMPILE_HEADERS=ON turns
# it off, to check that each source includes what it uses.
set(BVN_COMMON_PCH_HEADERS
  <QString> <QStringList> <QList> <QMap> <QHash> <QByteArray> <QFile> <QDir> <QFileInfo>
  <QRegularExpression> <algorithm> <functional> <memory> <vector>)

function(bvn_precompile target)
  target_precompile_headers(${target} PRIVATE ${BVN_COMMON_PCH_HEADERS} ${ARGN})
endfunction()
