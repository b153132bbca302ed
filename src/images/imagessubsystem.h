#pragma once

// Clinical images: the entry point of the rules.
namespace orv::images {

// Registers the schema place (table `capture`). Registering again changes
// nothing.
void registerRules();

// Empties the image-record module's buffer and slots and sets the viewer's
// image count to 0.
void resetState();

} // namespace orv::images
