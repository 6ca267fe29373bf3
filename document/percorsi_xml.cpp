#include "document/percorsi_xml.h"
