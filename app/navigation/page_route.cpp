#include "startup/page_route.h"
