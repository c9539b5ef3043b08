// The window procedures of tevoutil. Each runs on the caller's thread
// with its window defined in resources/tevoutil.cpp and answers in the
// thread's GlobalResponse (1 completed, 2 cancelled).
//
//   SetCurrentPeriods   the current period of each ledger, confirmed at
//                       start-up before the frame exists; 2 (Cancel) means
//                       the program must end. An empty data set gets its
//                       settings record here.
//   FinancialPeriods    the period table of the financial year, typed or
//                       constructed from the year's start date.
//   SystemSetup         the settings record's six tabs.
//   CentralDetails      the company's name, address and contacts.
//   AddressFields       the prompts and pictures of the state and zip fields.
//   PictureFormat       picks a display picture of one kind; the picture
//                       and its description change only when a row is
//                       taken.
//   Calendar            a date picker; the date shown when it closes.
//   AboutBox            the product and who to contact.
//   MaintainPaymentTerms  the list of payment terms, also their pick list
//                       (request 4, the chosen record left in the thread's
//                       TERMS buffer);
//   MaintainBankAccounts  the list of bank accounts, with the cash book's
//                       UpdateBank as its form;
//   BrowseUsers         the list of users.
//   UpdateTERMS         the form of one payment terms record, and
//   UpdateUsers         of one user, called by their lists through the
//                       update-form protocol.
#pragma once

#include <cstdint>
#include <optional>

#include "runtime/values/datetime.h"
#include "runtime/values/fixedstring.h"

namespace tevo::tevoutil {

void SetCurrentPeriods();
void FinancialPeriods();
void SystemSetup();
void CentralDetails();
void AddressFields();
void PictureFormat(String<20> &picture, String<20> &description);
std::int32_t Calendar(std::optional<Date> start = std::nullopt);
void AboutBox();
void MaintainPaymentTerms();
void MaintainBankAccounts();
void BrowseUsers();
void UpdateTERMS();
void UpdateUsers();

} // namespace tevo::tevoutil
