#include "navigation/page_route.h"
