#pragma once
#include "low.h"

#include <QWidget>
