#pragma once
// Internal to the UI toolkit: the engine is a static library linked object by
// object, and content names UI components only in files. Any UI file that is
// linked references KeepUIModule, which names every UI kind and the UI's frame
// hooks, so a program that uses the toolkit at all gets all of it.
namespace dw {

void KeepUIModule();

}  // namespace dw
