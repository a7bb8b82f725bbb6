#pragma once
#include "core.h"
#include "platform.h"

#include <QStringList>
