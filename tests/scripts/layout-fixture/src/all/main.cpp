#include "high.h"
#include "platform.h"

#include <QApplication>
