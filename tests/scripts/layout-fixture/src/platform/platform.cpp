#include "platform.h"

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <unistd.h>
#endif
