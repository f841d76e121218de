// The word book file as the game meets it: read (or kept aside), asked for
// its words in every order, a word recorded and the book written; a second
// read must find what the first wrote.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/log.h"
#include "engine/storage.h"
#include "fuzz/fuzz_common.h"
#include "shell/word_book.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const auto dir = vz::fuzz::scratchDir("wordbook");
    vz::fuzz::writeInput(dir, vz::WordBook::kFile, data, size);
    auto log = std::make_shared<vz::Log>();
    log->setEcho(false);
    vz::Storage storage(log, dir);
    storage.setDurable(false);
    size_t words = 0;
    {
        vz::WordBook book(storage, *log);
        for (auto order : {vz::WordBook::Order::Recent, vz::WordBook::Order::Score, vz::WordBook::Order::Alphabet})
            VZ_FUZZ_CHECK(book.words(order).size() == book.size());
        (void)book.words(vz::WordBook::Order::Recent, "a");
        VZ_FUZZ_CHECK(book.stats().meanScore() >= 0);
        book.record("cat", 3, true);
        words = book.size();
    }
    vz::WordBook again(storage, *log);
    // An unreadable file is left alone and nothing is written over it.
    if (std::filesystem::is_regular_file(dir / vz::WordBook::kFile) && !log->contains("cannot be read"))
        VZ_FUZZ_CHECK(again.size() == words);
    return 0;
}
