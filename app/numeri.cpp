#include "app/numeri.h"
