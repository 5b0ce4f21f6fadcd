import { Component, type ErrorInfo, type ReactNode } from 'react';

import { hideSplash } from '../splash';
import { ErrorScreen } from './ErrorScreen';
import { reportError, reportText } from './reportError';

interface State {
  failed: boolean;
  message: string;
  stack: string;
}

// Once drawing fails, the whole interface gives way to the error screen for
// the rest of the page's life.
export class ErrorBoundary extends Component<{ children?: ReactNode }, State> {
  override state: State = { failed: false, message: '', stack: '' };

  static getDerivedStateFromError(error: unknown): State {
    if (error instanceof Error) {
      return { failed: true, message: `${error.name === '' ? 'Error' : error.name}: ${error.message}`, stack: error.stack ?? '' };
    }
    return { failed: true, message: 'Something went wrong.', stack: '' };
  }

  override componentDidCatch(error: unknown, info: ErrorInfo): void {
    hideSplash();
    try {
      reportError(error, 'render');
      if (info.componentStack) reportText(info.componentStack, 'component stack');
    } catch {
      // Reporting is best effort; the screen is what matters now.
    }
  }

  override render(): ReactNode {
    if (this.state.failed) return <ErrorScreen message={this.state.message} stack={this.state.stack} />;
    return this.props.children;
  }
}
