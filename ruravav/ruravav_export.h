#pragma once

#include <QtGlobal>

// Marks what the shared library offers its hosts; everything else stays inside it.
#if defined(KX_RURAVAV_LIBRARY)
#define KX_RURAVAV_EXPORT Q_DECL_EXPORT
#else
#define KX_RURAVAV_EXPORT Q_DECL_IMPORT
#endif
