#pragma once
// The upgrade of project documents written with an older layout of the file
// (Config/DB_Version below "1.20") lives with the other upgrades.

#include "document/versioni.h"
