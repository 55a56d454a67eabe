// The maker's contact details the application shows (about box) and opens (the web-site command).
#pragma once

#define TQ_MAKER_WEB_ADDRESS "https://www.zefra.example"
#define TQ_MAKER_US_PHONE "+1 (555) 010-0140"
#define TQ_MAKER_WORLDWIDE_PHONE "+1 (555) 010-0141"
