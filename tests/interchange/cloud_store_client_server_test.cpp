// The cloud client against a private s3rver on loopback, driven from a
// logical thread as a window would: connecting with a good and a bad key
// and to nothing, containers, folders and listings (a blank and an é in a
// key), 10 MB up and down with notifications reaching the starting thread
// (and with wait on), cancel both ways, a second transfer refused, a
// transfer that cannot start, Disconnect during a transfer, a temporary
// URL, metadata and queues of the wrong layout. What the extension's own
// tests prove of the library is not repeated: these prove the client.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "extension/support/test_servers.h"
#include "interchange/cloud_store_client.h"
#include "runtime/threads/threads.h"

namespace tevo {
namespace {

namespace ext = extension_tests;

constexpr const char *kBucket = "tevo-client";
constexpr std::size_t kTenMegabytes = 10 * 1024 * 1024;

std::string bytesOfPattern(std::size_t n)
{
    std::string out(n, '\0');
    for (std::size_t i = 0; i < n; ++i)
        out[i] = char((i * 13 + i / 4091) & 0xFF);
    return out;
}

struct CloudStore : ::testing::Test {
    void SetUp() override
    {
        FreeSharedExtensionObject();
        DazEvaVivClass::SetLibraryFile("");
        server = std::make_unique<ext::ServerRun>("s3-test-server.sh", std::vector<std::string>{TEVO_BINARY_DIR "/s3rver"});
        ASSERT_TRUE(server->started()) << server->failure();
        endpoint = server->value("S3_ENDPOINT");
        local = ext::newTemporaryFolder();
    }
    void TearDown() override
    {
        FreeSharedExtensionObject();
        ext::runCommand("rm -rf '" + local + "'");
        server.reset();
    }

    std::string secret() const { return "S3RVER;endpoint=" + endpoint; }

    // Runs body on a logical thread with a connected client and a bucket;
    // the client is disconnected at the end unless the body did it.
    void onLogicalThread(const std::function<void(IAWSS3Client *&)> &body)
    {
        Scheduler sched;
        START([&] {
            char error[200];
            IAWSS3Client *client = CONNECTTOS3("S3RVER", secret(), textField(error));
            ASSERT_NE(client, nullptr) << std::string(error, sizeof error);
            ASSERT_EQ(client->CreateContainer(kBucket, ""), 0) << client->GetLastError();
            body(client);
            if (client)
                client->Disconnect();
        });
        ASSERT_TRUE(sched.run(std::chrono::minutes(3)));
    }

    // Waits for the transfer's notifications until its end; the states and
    // per cents seen, one per notification.
    struct Seen {
        int notifications = 0;
        int otherCode = 0;
        int otherParameter = 0;
        std::int32_t state = 0, percent = 0;
    };
    static Seen followTransfer(IAWSS3Client *client, std::int32_t code = kTransferNotificationCode)
    {
        Seen seen;
        for (;;) {
            std::optional<Event> e = nextEvent([](const Event &ev) { return ev.code == event::Notify; }, 6000);
            if (!e)
                break;   // two minutes without a report: the end never came
            // The end of the transfer before may still be on its way when
            // this one starts (its state turns done before its last report
            // goes out): a report under the default code is that one's.
            if (e->notifyCode != code && e->notifyCode == kTransferNotificationCode)
                continue;
            ++seen.notifications;
            if (e->notifyCode != code)
                ++seen.otherCode;
            if (e->parameter != std::int64_t(reinterpret_cast<std::intptr_t>(client)))
                ++seen.otherParameter;
            client->GetTransferState(seen.state, seen.percent);
            if (seen.state != transfer_state::UnderWay)
                break;
        }
        return seen;
    }

    std::unique_ptr<ext::ServerRun> server;
    std::string endpoint;
    std::string local;
};

TEST_F(CloudStore, ConnectsWithTheKeyAndRefusesOthers)
{
    Scheduler sched;
    START([&] {
        char error[300];
        IAWSS3Client *good = CONNECTTOS3("S3RVER", secret(), textField(error));
        ASSERT_NE(good, nullptr);
        EXPECT_EQ(good->Disconnect(), 0);

        EXPECT_EQ(CONNECTTOS3("NOTAKEY", "NOTASECRET;endpoint=" + endpoint, textField(error)), nullptr);
        EXPECT_NE(std::string(error, sizeof error).find_first_not_of(' '), std::string::npos);
        EXPECT_EQ(std::string(error, sizeof error).find("NOTASECRET"), std::string::npos);   // no secret shown

        // A refused connection fails at once, as refused: it is not waited
        // out to the connect time-out (the scheduler's limit below is only
        // a hang guard).
        EXPECT_EQ(CONNECTTOS3("S3RVER", "S3RVER;endpoint=http://127.0.0.1:1", textField(error)), nullptr);
        const std::string refused(error, sizeof error);
        EXPECT_NE(refused.find("Couldn't connect to server"), std::string::npos) << refused;
        EXPECT_EQ(refused.find("Timeout"), std::string::npos) << refused;
        // Without an error argument: nothing to write, nothing kept.
        EXPECT_EQ(CONNECTTOS3("S3RVER", "S3RVER;endpoint=http://127.0.0.1:1"), nullptr);
    });
    ASSERT_TRUE(sched.run(std::chrono::minutes(1)));
}

TEST_F(CloudStore, ContainersFoldersAndListings)
{
    const std::string small = local + "/small.txt";
    ext::writeWholeFile(small, "twelve bytes");
    onLogicalThread([&](IAWSS3Client *&client) {
        TypedQueue<S3ContainerEntry> containers(s3ContainerLayout());
        ASSERT_EQ(client->CreateContainer("tevo-second", ""), 0) << client->GetLastError();
        ASSERT_EQ(client->GetContainers(containers), 1) << client->GetLastError();
        std::vector<std::string> names;
        for (std::size_t i = 1; i <= containers.records(); ++i) {
            containers.get(i);
            names.push_back(containers.buffer().NAME.str());
            EXPECT_NE(containers.buffer().CREATED.str(), "");
        }
        EXPECT_EQ(names, (std::vector<std::string>{"tevo-client", "tevo-second"}));
        EXPECT_EQ(client->DeleteContainer("tevo-second"), 0);
        ASSERT_EQ(client->GetContainers(containers), 1);
        EXPECT_EQ(containers.records(), 1u);

        ASSERT_EQ(client->CreateFolder(kBucket, "docs"), 0) << client->GetLastError();
        const std::string odd = "docs/caf\xE9 menu.txt";   // Latin-1 é and a blank
        for (const std::string key : {"docs/a.txt", "docs/sub/b.txt", odd.c_str()})
            ASSERT_EQ(client->UploadFile(small, kBucket, key, 0, 1), 0) << key << client->GetLastError();
        EXPECT_EQ(client->FileExists(kBucket, odd), 1);
        EXPECT_EQ(client->FileExists(kBucket, "docs/none.txt"), 0);

        TypedQueue<S3FileEntry> files(s3FileLayout());
        ASSERT_EQ(client->GetFiles(kBucket, "docs", files), 1) << client->GetLastError();
        std::vector<std::string> listed;
        for (std::size_t i = 1; i <= files.records(); ++i) {
            files.get(i);
            const S3FileEntry &f = files.buffer();
            listed.push_back(f.NAME.str() + (f.ISFOLDER ? "/" : ":" + std::to_string(f.SIZE.LO)));
            if (!f.ISFOLDER) {
                EXPECT_GT(f.LASTMODIFIED.DATE, 0);
            }
            EXPECT_EQ(f.SIZE.HI, 0);
        }
        std::sort(listed.begin(), listed.end());
        EXPECT_EQ(listed, (std::vector<std::string>{"a.txt:12", "caf\xE9 menu.txt:12", "sub/"}));

        // A queue of another layout: 0, a reason, nothing written.
        TypedQueue<S3ContainerEntry> wrong(s3ContainerLayout());
        wrong.buffer().NAME = "kept";
        wrong.add();
        EXPECT_EQ(client->GetFiles(kBucket, "docs", wrong), 0);
        EXPECT_NE(client->GetLastError().find_first_not_of(' '), std::string::npos);
        ASSERT_EQ(wrong.records(), 1u);
        wrong.get(1);
        EXPECT_EQ(wrong.buffer().NAME.str(), "kept");

        ASSERT_EQ(client->DeleteFolder(kBucket, "docs"), 0) << client->GetLastError();
        EXPECT_EQ(client->GetFiles(kBucket, "docs", files), 1);   // an empty folder
        EXPECT_EQ(files.records(), 0u);
        EXPECT_EQ(client->FileExists(kBucket, odd), 0);
    });
}

TEST_F(CloudStore, TenMegabytesUpAndDownNotifyTheStartingThread)
{
    const std::string bytes = bytesOfPattern(kTenMegabytes);
    const std::string source = local + "/source.bin", target = local + "/target.bin", again = local + "/again.bin";
    ext::writeWholeFile(source, bytes);
    onLogicalThread([&](IAWSS3Client *&client) {
        ASSERT_EQ(client->UploadFile(source, kBucket, "big/ten.bin", 0, 0), 0) << client->GetLastError();
        EXPECT_EQ(client->GetTransferingFile(), source);
        EXPECT_EQ(client->GetS3TransferingFile(), "big/ten.bin");
        Seen up = followTransfer(client);
        EXPECT_EQ(up.state, transfer_state::Done);
        EXPECT_EQ(up.percent, 100);
        EXPECT_GE(up.notifications, 2);
        EXPECT_EQ(up.otherCode, 0);
        EXPECT_EQ(up.otherParameter, 0);

        client->SetNotificationCode(4711);
        ASSERT_EQ(client->DownloadFile(kBucket, "big/ten.bin", target, 0), 0) << client->GetLastError();
        EXPECT_EQ(client->GetTransferingFile(), target);
        EXPECT_EQ(client->GetS3TransferingFile(), "big/ten.bin");
        Seen down = followTransfer(client, 4711);
        EXPECT_EQ(down.state, transfer_state::Done);
        EXPECT_EQ(down.otherCode, 0);

        // With wait on the call returns at the end; the reports are waiting.
        ASSERT_EQ(client->DownloadFile(kBucket, "big/ten.bin", again, 1), 0) << client->GetLastError();
        std::int32_t state = 0, percent = 0;
        client->GetTransferState(state, percent);
        EXPECT_EQ(state, transfer_state::Done);
        EXPECT_EQ(percent, 100);
        EXPECT_GE(takeWaitingEvent([](const Event &e) { return e.code == event::Notify; }).has_value(), true);
    });
    EXPECT_EQ(ext::readWholeFile(target), bytes);
    EXPECT_EQ(ext::readWholeFile(again), bytes);
}

TEST_F(CloudStore, CancelBothWaysKeepsTheOlderFileAndRefusesASecondTransfer)
{
    const std::string bytes = bytesOfPattern(kTenMegabytes);
    const std::string source = local + "/source.bin", target = local + "/target.bin";
    ext::writeWholeFile(source, bytes);
    onLogicalThread([&](IAWSS3Client *&client) {
        ASSERT_EQ(client->UploadFile(source, kBucket, "cancelled.bin", 0, 0), 0);
        // A second transfer while the first runs: refused, the record kept.
        EXPECT_EQ(client->DownloadFile(kBucket, "cancelled.bin", target, 0), kStoreCallFailed);
        EXPECT_NE(client->GetLastError().find("already"), std::string::npos) << client->GetLastError();
        EXPECT_EQ(client->GetS3TransferingFile(), "cancelled.bin");
        EXPECT_EQ(client->CancelTransfer(), 0);
        Seen up = followTransfer(client);
        EXPECT_EQ(up.state, transfer_state::Cancelled);
        EXPECT_EQ(client->FileExists(kBucket, "cancelled.bin"), 0);

        ASSERT_EQ(client->UploadFile(source, kBucket, "whole.bin", 0, 1), 0) << client->GetLastError();
        (void)followTransfer(client);
        ext::writeWholeFile(target, "the older file");
        ASSERT_EQ(client->DownloadFile(kBucket, "whole.bin", target, 0), 0);
        EXPECT_EQ(client->CancelTransfer(), 0);
        Seen down = followTransfer(client);
        EXPECT_EQ(down.state, transfer_state::Cancelled);
        EXPECT_EQ(down.percent, 100);
    });
    EXPECT_EQ(ext::readWholeFile(target), "the older file");
    EXPECT_EQ(ext::filesIn(local), (std::vector<std::string>{"source.bin", "target.bin"}));
}

TEST_F(CloudStore, ATransferThatCannotStartEndsAtOnceAndDisconnectEndsARunningOne)
{
    const std::string source = local + "/source.bin";
    ext::writeWholeFile(source, bytesOfPattern(kTenMegabytes));
    onLogicalThread([&](IAWSS3Client *&client) {
        EXPECT_EQ(client->UploadFile(local + "/missing.bin", kBucket, "x.bin", 0, 0), 4);
        std::int32_t state = 0, percent = 0;
        client->GetTransferState(state, percent);
        EXPECT_EQ(state, transfer_state::Failed);
        EXPECT_EQ(percent, 100);
        EXPECT_NE(client->GetLastError().find_first_not_of(' '), std::string::npos);
        EXPECT_EQ(cloudTransfersInFlight(), 0);

        ASSERT_EQ(client->UploadFile(source, kBucket, "gone.bin", 0, 0), 0);
        client->Disconnect();   // cancels, waits for the library's thread
        client = nullptr;
        EXPECT_EQ(cloudTransfersInFlight(), 0);
    });
}

TEST_F(CloudStore, TemporaryUrlsAndMetadata)
{
    const std::string small = local + "/small.txt";
    ext::writeWholeFile(small, "twelve bytes");
    onLogicalThread([&](IAWSS3Client *&client) {
        ASSERT_EQ(client->UploadFile(small, kBucket, "notes.txt", 0, 1), 0);
        const std::string url = client->GetTemporaryURL(kBucket, "notes.txt", 600, 0, 0);
        ASSERT_NE(url, "");
        EXPECT_EQ(ext::runCommand("curl -s -f '" + url + "'"), "twelve bytes");
        EXPECT_EQ(client->GetPermanentURL(kBucket, "notes.txt"), endpoint + "/" + kBucket + "/notes.txt");
        const std::string shortLived = client->GetTemporaryURL(kBucket, "notes.txt", 1, 0, 0);
        sleepFor(250);   // the URL's one second runs out
        int status = 0;
        ext::runCommand("curl -s -f -o /dev/null '" + shortLived + "'", &status);
        EXPECT_NE(status, 0);

        ASSERT_EQ(client->SetMetaData(kBucket, "notes.txt", "owner", "Ren\xE9"), 0) << client->GetLastError();
        ASSERT_EQ(client->SetMetaData(kBucket, "notes.txt", "kind", "memo"), 0);
        EXPECT_EQ(client->GetMetaData(kBucket, "notes.txt", "owner"), "Ren\xE9");
        TypedQueue<S3MetaDataEntry> meta(s3MetaDataLayout());
        ASSERT_EQ(client->GetAllMetaData(kBucket, "notes.txt", meta), 1);
        EXPECT_EQ(meta.records(), 2u);

        meta.free();
        for (auto [name, value] : {std::pair{"a", "1"}, std::pair{"b", "zwei"}}) {
            meta.buffer().NAME = name;
            meta.buffer().VALUE = value;
            meta.add();
        }
        ASSERT_EQ(client->SetAllMetaData(kBucket, "notes.txt", meta), 0) << client->GetLastError();
        EXPECT_EQ(client->GetMetaData(kBucket, "notes.txt", "owner"), "");
        EXPECT_EQ(client->GetMetaData(kBucket, "notes.txt", "b"), "zwei");
        ASSERT_EQ(client->RemoveMetaData(kBucket, "notes.txt", "a"), 0);
        ASSERT_EQ(client->GetAllMetaData(kBucket, "notes.txt", meta), 1);
        ASSERT_EQ(meta.records(), 1u);
        meta.get(1);
        EXPECT_EQ(meta.buffer().NAME.str(), "b");
        EXPECT_EQ(ext::runCommand("curl -s -f '" + url + "'"), "twelve bytes");   // content kept
    });
}

} // namespace
} // namespace tevo
