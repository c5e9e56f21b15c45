#pragma once
#include "pch_core.h"
#include <QtGui>
#include <QtWidgets>
