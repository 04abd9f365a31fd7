#pragma once
// What printing takes from the log-in and the working year: the company,
// year, currency, user and the user's margins, handed to the print context of
// the listings (ContextoImpressao) and of the saved grid views. Run after
// every log-in and whenever the working year changes.
void PreencheContextoImpressao();
