#pragma once

// A view that paints: QtGui in a layer on QtCore alone, which only its header would show.
#include <QPainter>
