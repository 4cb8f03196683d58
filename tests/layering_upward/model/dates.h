#pragma once

// Includes upward: the layering check must reject it.
#include "views/monthgrid.h"
