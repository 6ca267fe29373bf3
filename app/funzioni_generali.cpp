#include "app/funzioni_generali.h"
