#pragma once
// The wizard is built from the shared widgets; inside the wizard their names
// read as its own (Host, MakeControl, LineWidget ...).
namespace widgets {}
namespace wizard {
using namespace widgets;
}  // namespace wizard
