#pragma once
// The single entry point for analytics events. There is no analytics service
// on a desktop: events are kept in a local record (and the trace) so that
// tests and bug reports can see them.
#include <string>
#include <vector>

namespace dw {

class FireBaseAnalytic {
public:
    static void LogEvent(const std::string& name);
    static const std::vector<std::string>& Events();
    static void ClearEvents();
};

}  // namespace dw
