#pragma once

// A view that reads a file: the views may not include the files' layer.
#include "files/reader.h"
