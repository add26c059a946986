#pragma once
#include <libical/ical.h>

#include <memory>

// libical's objects as the events file holds them, each freed by its own
// call when its owner goes.
namespace notes {

struct IcalComponentFree {
  void operator()(icalcomponent* component) const { icalcomponent_free(component); }
};
struct IcalParserFree {
  void operator()(icalparser* parser) const { icalparser_free(parser); }
};
struct IcalIteratorFree {
  void operator()(icalrecur_iterator* iterator) const { icalrecur_iterator_free(iterator); }
};
struct IcalBufferFree {
  void operator()(char* buffer) const { icalmemory_free_buffer(buffer); }
};

using IcalComponent = std::unique_ptr<icalcomponent, IcalComponentFree>;
using IcalParser = std::unique_ptr<icalparser, IcalParserFree>;
using IcalIterator = std::unique_ptr<icalrecur_iterator, IcalIteratorFree>;
using IcalBuffer = std::unique_ptr<char, IcalBufferFree>;

}  // namespace notes
