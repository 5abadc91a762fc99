#pragma once

namespace engine {

/// Whether the device has a way onto a network: on the desktop a network interface other than
/// loopback is up; in the browser, the browser says it is online.
bool networkLinkUp();

}  // namespace engine
