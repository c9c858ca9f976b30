#pragma once

#include <QString>

// The program's version, from the build (the project's version in CMakeLists.txt).
namespace AppVersion {
QString text();
}
