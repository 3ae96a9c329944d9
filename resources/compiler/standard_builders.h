// The builders of the framework's data types: string lists and collections.
#pragma once

// TStringList      strings = [(key, "text"), ...]     keys 0..65535, each once; texts of up to 255
// TStringCollection / TStrCollection
//                  items = ["text", ...], limit (default: the number of items), delta (default 5),
//                  duplicates (default false; an item given twice is then an error)
// TCollection      items = [Object or nil, ...], limit and delta as above
void RegisterStandardRezBuilders();
