#include "document/xml/xml_node.h"
