/*
 * Returns the version text the build supplies as the VTR_VERSION macro.
 */
#include "base/AppVersion.h"

QString AppVersion::text() {
    return QStringLiteral(VTR_VERSION);
}
