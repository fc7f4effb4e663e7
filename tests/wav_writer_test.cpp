// The --audio-out WAV at its size limit: a file stops whole at the most
// its 32-bit sizes count and says so; a stream has no sizes and goes on.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "sound/wav_writer.h"

namespace vs {
namespace {

uint32_t le32(const std::vector<char>& b, size_t at) {
  return static_cast<uint32_t>(static_cast<uint8_t>(b[at]) | static_cast<uint8_t>(b[at + 1]) << 8 |
                               static_cast<uint8_t>(b[at + 2]) << 16 | static_cast<uint8_t>(b[at + 3]) << 24);
}

// A limit of 100 frames stands for the 4 GiB one.
TEST(WavWriter, FileStopsWholeAtItsLimitAndSaysSo) {
  const auto dir = std::filesystem::temp_directory_path() / ("vshoot-wav-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::string path = (dir / "a.wav").string();
  WavWriter w(100);
  ASSERT_TRUE(w.open(path, nullptr));
  w.set_rate(5000);
  const std::vector<int16_t> pcm(2 * 150, 7);
  w.write(pcm.data(), 60);
  EXPECT_EQ(w.limit_reached(), "");
  w.write(pcm.data(), 90);
  EXPECT_NE(w.limit_reached().find("a.wav: a WAV file holds at most 4 GiB: the recording ends after 0:00:00"),
            std::string::npos)
      << w.limit_reached();
  EXPECT_TRUE(w.close());
  std::ifstream f(path, std::ios::binary);
  const std::vector<char> b((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  ASSERT_EQ(b.size(), 44u + 400u);
  EXPECT_EQ(le32(b, 4), 36u + 400u);
  EXPECT_EQ(le32(b, 40), 400u);
  std::filesystem::remove_all(dir);
}

TEST(WavWriter, StreamHasNoLimit) {
  int p[2];
  ASSERT_EQ(::pipe(p), 0);
  ::fcntl(p[0], F_SETFL, O_NONBLOCK);
  WavWriter w(100);
  ASSERT_TRUE(w.open("/dev/fd/" + std::to_string(p[1]), nullptr));
  w.set_rate(5000);
  const std::vector<int16_t> pcm(2 * 150, 7);
  w.write(pcm.data(), 150);
  EXPECT_EQ(w.limit_reached(), "");
  EXPECT_TRUE(w.close());
  ::close(p[1]);
  std::vector<char> b(4096);
  const ssize_t n = ::read(p[0], b.data(), b.size());
  ::close(p[0]);
  ASSERT_EQ(n, 44 + 600);
  EXPECT_EQ(le32(b, 40), 0xFFFFFFFFu);
}

}  // namespace
}  // namespace vs
