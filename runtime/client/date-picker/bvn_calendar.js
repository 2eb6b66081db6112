/* Placeholder for the date picker: the real client script is installed with the form runtime. */
