#pragma once

namespace platform {

// Window applied to a block of samples before its spectrum is taken, to keep a tone's energy
// from leaking into neighbouring bins.
enum class FftWindow { Rectangular, Triangle, Hamming, Hanning, Blackman, BlackmanHarris };

}  // namespace platform
