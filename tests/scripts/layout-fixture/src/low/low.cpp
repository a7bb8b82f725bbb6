#include "low.h"

#include <QtCore/QFile>
