// The job reports' record check as one table: blank limits, From above To,
// codes differing in case or trailing blanks from the limit, completed jobs
// with the flag on and off, and the job-number limits applied whatever the
// report; and a run's copy of the limits, which later changes of the
// process-wide limits leave alone.
#include <gtest/gtest.h>

#include "jobcosting/job_limits.h"

namespace tevo::testing {
namespace {

using tevojobs::JobLimits;

JobsRecord aJob(const char *number, const char *customer, const char *salesperson, const char *type,
                std::uint8_t complete = 0)
{
    JobsRecord j;
    j.JOBNUMBER = number;
    j.CUSTOMER = customer;
    j.SALESPERSON = salesperson;
    j.JOBTYPE = type;
    j.COMPLETE = complete;
    return j;
}

struct CheckCase {
    const char *name;
    JobsRecord job;
    JobLimits limits;
    bool passes;
};

JobLimits customerLimits(std::initializer_list<std::pair<String<10> JobLimits::*, const char *>> codes = {},
                 std::uint8_t completed = 0)
{
    JobLimits l;
    for (const auto &[member, value] : codes)
        l.*member = value;
    l.IncludeCompletedJobs = completed;
    return l;
}

JobLimits withJobs(const char *from, const char *to)
{
    JobLimits l;
    l.FromJob = from;
    l.ToJob = to;
    return l;
}

JobLimits withOthers(const char *salesFrom, const char *salesTo, const char *typeFrom, const char *typeTo)
{
    JobLimits l;
    l.FromSalesperson = salesFrom;
    l.ToSalesperson = salesTo;
    l.FromType = typeFrom;
    l.ToType = typeTo;
    return l;
}

TEST(JobRecordCheck, EachLimitComparesAsTheKeysOrderCodes)
{
    using L = JobLimits;
    const CheckCase cases[] = {
        {"blank limits pass an open job", aJob("J1", "ACME", "SP1", "BLD"), L{}, true},
        {"blank limits leave a completed job out", aJob("J1", "ACME", "SP1", "BLD", 1), L{}, false},
        {"completed jobs included", aJob("J1", "ACME", "SP1", "BLD", 1), customerLimits({}, 1), true},
        {"customer inside", aJob("J1", "BETA", "SP1", "BLD"),
         customerLimits({{&L::FromCustomerCode, "ACME"}, {&L::ToCustomerCode, "CORAL"}}), true},
        {"customer below From", aJob("J1", "AARDVARK", "SP1", "BLD"), customerLimits({{&L::FromCustomerCode, "ACME"}}),
         false},
        {"customer above To", aJob("J1", "ZED", "SP1", "BLD"), customerLimits({{&L::ToCustomerCode, "CORAL"}}), false},
        {"From above To passes nothing", aJob("J1", "C", "SP1", "BLD"),
         customerLimits({{&L::FromCustomerCode, "D"}, {&L::ToCustomerCode, "B"}}), false},
        {"a code in other letters than its limit", aJob("J1", "Cobalt", "SP1", "BLD"),
         customerLimits({{&L::FromCustomerCode, "COBALT"}, {&L::ToCustomerCode, "COBALT"}}), true},
        {"a limit in small letters", aJob("J1", "ACME", "SP1", "BLD"),
         customerLimits({{&L::FromCustomerCode, "acme"}, {&L::ToCustomerCode, "acme"}}), true},
        {"trailing blanks on both sides", aJob("J1", "ACME  ", "SP1", "BLD"),
         customerLimits({{&L::FromCustomerCode, "ACME   "}, {&L::ToCustomerCode, "ACME"}}), true},
        {"job number inside its limits", aJob("J5", "ACME", "SP1", "BLD"), withJobs("J2", "J7"), true},
        {"job number above To", aJob("J8", "ACME", "SP1", "BLD"), withJobs("J2", "J7"), false},
        {"job number below From", aJob("J1", "ACME", "SP1", "BLD"), withJobs("J2", ""), false},
        {"job number in small letters", aJob("j004", "ACME", "SP1", "BLD"), withJobs("J004", "J004"), true},
        {"salesperson outside", aJob("J1", "ACME", "SP3", "BLD"), withOthers("SP1", "SP2", "", ""), false},
        {"type of three letters against limits of five", aJob("J1", "ACME", "SP1", "ELE"),
         withOthers("", "", "BLD  ", "ELE  "), true},
        {"type outside", aJob("J1", "ACME", "SP1", "PLM"), withOthers("", "", "BLD", "ELE"), false},
    };
    for (const CheckCase &c : cases)
        EXPECT_EQ(tevojobs::jobPasses(c.job, c.limits), c.passes) << c.name;
}

TEST(JobRecordCheck, ARunKeepsTheLimitsItTookWhateverTheWindowsDoLater)
{
    tevojobs::FromCustomerCode = "ACME";
    tevojobs::ToJob = "J9";
    tevojobs::PrintJobComments = 1;
    const JobLimits taken = JobLimits::current();
    tevojobs::FromCustomerCode = "ZED";
    tevojobs::ToJob.clear();
    tevojobs::PrintJobComments = 0;
    EXPECT_EQ(taken.FromCustomerCode.str(), "ACME");
    EXPECT_EQ(taken.ToJob.str(), "J9");
    EXPECT_EQ(taken.PrintJobComments, 1);
    tevojobs::FromCustomerCode.clear();
}

} // namespace
} // namespace tevo::testing
