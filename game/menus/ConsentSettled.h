#pragma once
// What follows once the privacy question is settled (agreed earlier, agreed
// now, or not asked in this language): the promotion caches start filling.
// Runs once per run; later calls (the home page visited again) do nothing.
namespace dw {

void ConsentSettled();

// Whether ConsentSettled ran in this run.
bool IsConsentSettled();

}  // namespace dw
