#include "high.h"
#include "highextra.h"

#include <QPainter>
